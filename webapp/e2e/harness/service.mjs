/**
 * The real Boltwise service for the end-to-end tests: its binary, on a throw-away
 * SQLite file and mail folder, on the port the client was built for.
 */
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { mkdtemp, readdir, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const SERVER_BINARY =
  process.env.BOLTWISE_SERVER_BIN ??
  new URL("../../../build/server/boltwise-server", import.meta.url).pathname;

export const DEMO_PASSWORD = "Atelier!2026";

async function waitUntilHealthy(url, process, output) {
  const deadline = Date.now() + 20_000;
  while (Date.now() < deadline) {
    if (process.exitCode !== null) {
      throw new Error(
        `the service stopped at start-up (exit ${process.exitCode}):\n${output.join("")}`,
      );
    }
    try {
      if ((await fetch(`${url}/health`)).ok) return;
    } catch {
      // Not listening yet.
    }
    await new Promise((done) => setTimeout(done, 100));
  }
  throw new Error(`the service did not answer ${url}/health within 20 s:\n${output.join("")}`);
}

/**
 * Starts the service. `dataDir` may be given to restart on the same database;
 * `minClientVersion` makes it refuse older clients with 426.
 */
export async function startService({ port, allowedOrigin, dataDir, minClientVersion }) {
  if (!existsSync(SERVER_BINARY)) {
    throw new Error(
      `no service binary at ${SERVER_BINARY}: build it with ` +
        "cmake -S .. -B ../build -G Ninja && cmake --build ../build --target boltwise-server",
    );
  }
  const folder = dataDir ?? (await mkdtemp(join(tmpdir(), "boltwise-e2e-")));
  const mailDir = join(folder, "mail");
  const url = `http://127.0.0.1:${port}`;
  const args = [
    "--listen",
    `127.0.0.1:${port}`,
    "--data-dir",
    folder,
    "--database",
    join(folder, "boltwise.db"),
    "--mail-dir",
    mailDir,
    "--allowed-origins",
    allowedOrigin,
    "--app-url",
    allowedOrigin,
    "--demo",
    "--demo-password",
    DEMO_PASSWORD,
    "--log-level",
    "warn",
  ];
  if (minClientVersion) args.push("--min-client-version", minClientVersion);
  const child = spawn(SERVER_BINARY, args, { stdio: ["ignore", "pipe", "pipe"] });
  const output = [];
  child.stdout.on("data", (chunk) => output.push(String(chunk)));
  child.stderr.on("data", (chunk) => output.push(String(chunk)));
  await waitUntilHealthy(url, child, output);

  return {
    url,
    dataDir: folder,
    output,
    /** The text of every message in the mail folder, oldest first. */
    async mails() {
      const names = existsSync(mailDir)
        ? (await readdir(mailDir)).filter((n) => n.endsWith(".eml"))
        : [];
      return Promise.all(names.sort().map((name) => readFile(join(mailDir, name), "utf8")));
    },
    /** Stops the process; `keepData` leaves the database for a restart. */
    async stop({ keepData = false } = {}) {
      if (child.exitCode === null) {
        const stopped = new Promise((done) => child.once("exit", done));
        child.kill("SIGTERM");
        await stopped;
      }
      if (!keepData) await rm(folder, { recursive: true, force: true });
    },
  };
}
