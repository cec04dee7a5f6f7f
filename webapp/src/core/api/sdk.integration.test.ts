/**
 * The service client against the real Remote service: its binary, started on a
 * free loopback port with a throw-away SQLite file and its demo workspace.
 * scripts/test.sh builds the binary before these run.
 */
import { spawn, type ChildProcess } from "node:child_process";
import { existsSync } from "node:fs";
import { mkdtemp, rm } from "node:fs/promises";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { BoltwiseSDK } from "./sdk";
import { createTokenStorage } from "./token-storage";

const SERVER_BINARY =
  process.env.BOLTWISE_SERVER_BIN ?? resolve(__dirname, "../../../../build/server/boltwise-server");
const DEMO_PASSWORD = "Atelier!2026";

function freePort(): Promise<number> {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.once("error", fail);
    probe.listen(0, "127.0.0.1", () => {
      const address = probe.address();
      const port = typeof address === "object" && address ? address.port : 0;
      probe.close(() => done(port));
    });
  });
}

async function waitForHealth(url: string, server: ChildProcess): Promise<void> {
  for (let attempt = 0; attempt < 200; attempt += 1) {
    if (server.exitCode !== null) throw new Error(`the service stopped (${server.exitCode})`);
    try {
      if ((await fetch(`${url}/health`)).ok) return;
    } catch {
      // Not listening yet.
    }
    await new Promise((done) => setTimeout(done, 100));
  }
  throw new Error(`the service did not answer ${url}/health`);
}

/** A token the client reads as expired; the service would refuse it anyway. */
function expiredAccessToken(): string {
  const part = (value: object) => btoa(JSON.stringify(value)).replace(/=+$/, "");
  return `${part({ alg: "HS256", typ: "JWT" })}.${part({ sub: "1", exp: 1_000_000 })}.c2ln`;
}

// Skipped only on a developer's machine that has not built the service; CI always runs it.
describe.skipIf(!existsSync(SERVER_BINARY) && !process.env.CI)(
  "service client against the real service",
  () => {
    let server: ChildProcess;
    let folder: string;
    let baseUrl: string;
    const storage = createTokenStorage(() => window.localStorage);
    const sessionExpired = vi.fn();

    const client = () =>
      new BoltwiseSDK({
        baseUrl,
        tokenStorage: storage,
        appVersion: "0.46.0",
        appPlatform: "web",
        onUpgradeRequired: () => {},
        onTokensRefreshed: () => {},
        onSessionExpired: sessionExpired,
        onError: () => {},
      });

    beforeAll(async () => {
      folder = await mkdtemp(join(tmpdir(), "boltwise-sdk-"));
      const port = await freePort();
      baseUrl = `http://127.0.0.1:${port}`;
      server = spawn(
        SERVER_BINARY,
        [
          "--listen",
          `127.0.0.1:${port}`,
          "--data-dir",
          folder,
          "--database",
          join(folder, "boltwise.db"),
          "--mail-dir",
          join(folder, "mail"),
          "--demo",
          "--demo-password",
          DEMO_PASSWORD,
          "--log-level",
          "warn",
        ],
        { stdio: "ignore" },
      );
      await waitForHealth(baseUrl, server);
    }, 30_000);

    afterAll(async () => {
      server?.kill("SIGTERM");
      await rm(folder, { recursive: true, force: true });
    });

    beforeEach(() => {
      storage.clearTokens();
      sessionExpired.mockClear();
    });

    it("signs in and reads the workspace's users with the tokens it got", async () => {
      const sdk = client();
      const answer = await sdk.auth.login({ username: "demo", password: DEMO_PASSWORD });
      expect(storage.getTokens().accessToken).toBe(answer.accessToken);
      const users = await sdk.user.getAll<{ items: { username: string }[] }>();
      expect(users.items.map((user) => user.username)).toContain("demo");
    }, 20_000);

    it("refreshes an expired access token before the request, without the caller noticing", async () => {
      const sdk = client();
      const { refreshToken } = await sdk.auth.login({ username: "demo", password: DEMO_PASSWORD });
      sdk.setTokens({ accessToken: expiredAccessToken(), refreshToken });

      await expect(sdk.user.getAll()).resolves.toBeDefined();
      const renewed = storage.getTokens();
      expect(renewed.accessToken).not.toBe(expiredAccessToken());
      expect(renewed.refreshToken).not.toBe(refreshToken);
      expect(sessionExpired).not.toHaveBeenCalled();
    }, 20_000);

    it("ends the session when the service refuses the refresh", async () => {
      const sdk = client();
      sdk.setTokens({ accessToken: expiredAccessToken(), refreshToken: "not-a-refresh-token" });

      await expect(sdk.user.getAll()).rejects.toMatchObject({ statusCode: 401 });
      expect(sessionExpired).toHaveBeenCalled();
      expect(storage.getTokens()).toEqual({ accessToken: null, refreshToken: null });
    }, 20_000);
  },
);
