#!/usr/bin/env node
/**
 * Runs the end-to-end tests: builds the client for a service on a port chosen
 * now, then runs every e2e/*.test.mjs file, one after the other, each starting
 * the real service on that port.
 *
 *   npm run e2e [-- e2e/session.test.mjs …]
 */
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { mkdtemp, readdir, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { freePort } from "./harness/ports.mjs";
import { CHROMIUM } from "./harness/browser.mjs";
import { SERVER_BINARY } from "./harness/service.mjs";

const webapp = fileURLToPath(new URL("..", import.meta.url));

function run(command, args, env) {
  return new Promise((done) => {
    const child = spawn(command, args, {
      cwd: webapp,
      stdio: "inherit",
      env: { ...process.env, ...env },
    });
    child.on("exit", (code, signal) => done(code ?? (signal ? 1 : 0)));
  });
}

for (const [what, path] of [
  ["the service binary", SERVER_BINARY],
  ["Chromium", CHROMIUM],
]) {
  if (!existsSync(path)) {
    console.error(`e2e: ${what} is missing at ${path}`);
    process.exit(1);
  }
}

const servicePort = await freePort();
const appPort = await freePort();
const dist = await mkdtemp(join(tmpdir(), "boltwise-e2e-dist-"));
try {
  console.log(`e2e: building the client for the service at 127.0.0.1:${servicePort}`);
  const built = await run(
    "npx",
    ["vite", "build", "--outDir", dist, "--emptyOutDir", "--logLevel", "warn"],
    {
      VITE_SERVICE_URL: `http://127.0.0.1:${servicePort}`,
    },
  );
  if (built !== 0) process.exit(built);

  const chosen = process.argv.slice(2);
  const files =
    chosen.length > 0
      ? chosen
      : (await readdir(join(webapp, "e2e")))
          .filter((name) => name.endsWith(".test.mjs"))
          .sort()
          .map((name) => join("e2e", name));
  const code = await run(
    process.execPath,
    ["--test", "--test-concurrency=1", "--test-reporter=spec", ...files],
    {
      BOLTWISE_E2E_DIST: dist,
      BOLTWISE_E2E_SERVICE_PORT: String(servicePort),
      BOLTWISE_E2E_APP_PORT: String(appPort),
    },
  );
  process.exitCode = code;
} finally {
  await rm(dist, { recursive: true, force: true });
}
