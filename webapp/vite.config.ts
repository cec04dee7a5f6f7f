import { execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { svelte } from "@sveltejs/vite-plugin-svelte";
import tailwindcss from "@tailwindcss/vite";
import { defineConfig } from "vitest/config";

/** Short revision of the sources being built, shown in the footer of the sign-in pages. */
function sourceRevision(): string {
  try {
    return execFileSync("git", ["rev-parse", "--short", "HEAD"], { encoding: "utf8" }).trim();
  } catch {
    return "";
  }
}

process.env["VITE_APP_REVISION"] ??= sourceRevision();

export default defineConfig(({ mode }) => ({
  plugins: [tailwindcss(), svelte()],
  // Component tests mount into jsdom, so they need Svelte's browser build, not its server one.
  resolve: mode === "test" ? { conditions: ["browser"] } : undefined,
  build: {
    outDir: "dist",
    emptyOutDir: true,
  },
  server: { port: 5173, strictPort: true },
  test: {
    include: ["src/**/*.test.ts"],
    environment: "jsdom",
    setupFiles: ["src/test-setup.ts"],
    // The address the unit tests' stand-in service answers on (core/api/testing/fake-service.ts).
    env: {
      VITE_SERVICE_URL: "https://service.test",
      // Tests that start the real service find it here unless told otherwise
      // (inside tests, module addresses are the dev server's, not files).
      BOLTWISE_SERVER_BIN:
        process.env["BOLTWISE_SERVER_BIN"] ??
        fileURLToPath(new URL("../build/server/boltwise-server", import.meta.url)),
    },
  },
}));
