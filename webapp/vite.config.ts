import { execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { svelte } from "@sveltejs/vite-plugin-svelte";
import tailwindcss from "@tailwindcss/vite";
import type { Plugin } from "vite";
import { defineConfig } from "vitest/config";
import { extractWorld } from "./src/addresses/world-extract";

/** Short revision of the sources being built, shown in the footer of the sign-in pages. */
function sourceRevision(): string {
  try {
    return execFileSync("git", ["rev-parse", "--short", "HEAD"], { encoding: "utf8" }).trim();
  } catch {
    return "";
  }
}

process.env["VITE_APP_REVISION"] ??= sourceRevision();

/** Serves "virtual:world-data": the part of the world data set that address forms offer. */
function worldData(): Plugin {
  const id = "virtual:world-data";
  const resolved = `\0${id}`;
  return {
    name: "boltwise-world-data",
    resolveId: (source) => (source === id ? resolved : undefined),
    async load(source) {
      if (source !== resolved) return undefined;
      const dataset = await import("country-state-city");
      return `export default ${JSON.stringify(extractWorld(dataset))};`;
    },
  };
}

export default defineConfig(({ mode }) => ({
  plugins: [tailwindcss(), svelte(), worldData()],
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
