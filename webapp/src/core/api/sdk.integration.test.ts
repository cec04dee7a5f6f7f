/**
 * The service client against the real Remote service: its binary, started on a
 * free loopback port with a throw-away SQLite file and its demo workspace.
 * scripts/test.sh builds the binary before these run.
 */
import { existsSync } from "node:fs";
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { freePort } from "../../../e2e/harness/ports.mjs";
import {
  DEMO_PASSWORD,
  SERVER_BINARY,
  startService,
  type RunningService,
} from "../../../e2e/harness/service.mjs";
import { BoltwiseSDK } from "./sdk";
import { createTokenStorage } from "./token-storage";

/** A token the client reads as expired; the service would refuse it anyway. */
function expiredAccessToken(): string {
  const part = (value: object) => btoa(JSON.stringify(value)).replace(/=+$/, "");
  return `${part({ alg: "HS256", typ: "JWT" })}.${part({ sub: "1", exp: 1_000_000 })}.c2ln`;
}

// Skipped only on a developer's machine that has not built the service; CI always runs it.
describe.skipIf(!existsSync(SERVER_BINARY) && !process.env.CI)(
  "service client against the real service",
  () => {
    let service: RunningService;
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
      service = await startService({ port: await freePort(), allowedOrigin: "http://localhost" });
      baseUrl = service.url;
    }, 30_000);

    afterAll(async () => {
      await service?.stop();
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
