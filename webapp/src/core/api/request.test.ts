import { get } from "svelte/store";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { setLanguage } from "../i18n/i18n";
import { notifications, removeToast } from "../notifications/notifications";
import { getSDK, initSDK } from "./client";
import { isLoading, loadingCount } from "./loading";
import { api } from "./request";
import {
  deferred,
  errorBody,
  fakeService,
  json,
  tokenExpiringIn,
  type Handler,
} from "./testing/fake-service";
import { upgradeMinVersion, upgradeRequired } from "./upgrade-state";

let respond: Handler = () => json({});
const service = fakeService((request) => respond(request));
const signOut = vi.fn(async () => {});

beforeAll(async () => {
  await setLanguage("en");
  await initSDK({ fetch: service.fetch, signOut });
});

beforeEach(async () => {
  service.requests.length = 0;
  signOut.mockClear();
  (await getSDK()).clearTokens();
});

afterEach(() => {
  for (const { id } of get(notifications)) removeToast(id);
  vi.useRealTimers();
  window.location.hash = "";
});

describe("request wrapper", () => {
  it("cleans an access token stored with a zero-width character and writes it back", async () => {
    const token = tokenExpiringIn(3600);
    (await getSDK()).setTokens({ accessToken: `${token}\u200B`, refreshToken: "r1" });

    await api.get("/customers");

    expect(service.requests[0]?.headers["Authorization"]).toBe(`Bearer ${token}`);
    expect(localStorage.getItem("accessToken")).toBe(token);
    expect(localStorage.getItem("refreshToken")).toBe("r1");
  });

  it("leaves a clean token as it is", async () => {
    const token = tokenExpiringIn(3600);
    const sdk = await getSDK();
    sdk.setTokens({ accessToken: token, refreshToken: "r1" });
    const setTokens = vi.spyOn(sdk, "setTokens");

    await api.get("/customers");

    expect(setTokens).not.toHaveBeenCalled();
    expect(service.requests[0]?.headers["Authorization"]).toBe(`Bearer ${token}`);
  });

  it("counts the request as in flight until it settles, success or failure", async () => {
    const gate = deferred<Response>();
    respond = () => gate.promise;
    const pending = api.post("/x", { a: 1 });
    expect(get(isLoading)).toBe(true);
    gate.resolve(errorBody(400, "BAD_REQUEST", "ERR_VALIDATION"));
    await expect(pending).rejects.toMatchObject({ type: "BAD_REQUEST" });
    expect(get(loadingCount)).toBe(0);
  });

  it.each(["INTERNAL", "UNDEFINED", "API_ERROR", "DATABASE_ERROR"])(
    "shows the sticky internal-error notice for %s with its code",
    async (type) => {
      respond = () => errorBody(500, type, "Database unreachable");

      await expect(api.get("/x")).rejects.toMatchObject({ type });

      const [notice] = get(notifications);
      expect(notice).toMatchObject({
        type: "error",
        duration: 0,
        title: "An unexpected error occurred.",
        footer: "Code: corr-1",
      });
      expect(notice?.message).toMatch(/^Our technical team has been automatically notified/);
      expect(notice?.action?.label).toBe("Copy code");
    },
  );

  it("copies the code and the date of an internal error", async () => {
    const writeText = vi.fn(async (_text: string) => {});
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    respond = () => errorBody(500, "INTERNAL", "boom");

    await api.get("/x").catch(() => undefined);
    get(notifications)[0]?.action?.onClick();

    const expectedDate = new Date("2026-01-02T03:04:05.000Z").toLocaleString();
    expect(writeText).toHaveBeenCalledWith(`Code: corr-1\nDate: ${expectedDate}`);
  });

  it("shows an error notification for other failures only when asked", async () => {
    respond = () => errorBody(409, "CONFLICT", "ERR_SLUG_ALREADY_EXISTS");
    await api.put("/x", {}).catch(() => undefined);
    expect(get(notifications)).toHaveLength(0);

    await api.put("/x", {}, { showToast: true }).catch(() => undefined);
    expect(get(notifications)[0]).toMatchObject({
      type: "error",
      title: "Error",
      message: "ERR_SLUG_ALREADY_EXISTS",
    });

    respond = () => Promise.reject(new TypeError(""));
    await api.delete("/x", undefined, { showToast: true }).catch(() => undefined);
    expect(get(notifications)[0]?.message).toBe("Something went wrong. Please try again.");
  });

  it("raises the upgrade flag on 426", async () => {
    respond = () => json({ message: "too old", type: "UPGRADE_REQUIRED", source: "INTERNAL" }, 426);
    await api.get("/x").catch(() => undefined);
    expect(get(upgradeRequired)).toBe(true);
    expect(get(upgradeMinVersion)).toBe("");
  });
});

describe("session expiry of this program", () => {
  const accessDenied: Handler = () => errorBody(401, "UNAUTHORIZED", "Access denied");

  it("signs out one second after an access-denied refusal", async () => {
    vi.useFakeTimers();
    (await getSDK()).setTokens({ accessToken: tokenExpiringIn(3600), refreshToken: "r" });
    respond = accessDenied;
    window.location.hash = "#/customers";

    await api.get("/customers/1").catch(() => undefined);
    await vi.advanceTimersByTimeAsync(999);
    expect(signOut).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(signOut).toHaveBeenCalledTimes(1);
  });

  it("does not sign out on the public invoice view", async () => {
    vi.useFakeTimers();
    (await getSDK()).setTokens({ accessToken: tokenExpiringIn(3600), refreshToken: "r" });
    respond = accessDenied;
    window.location.hash = "#/invoices/3f2b8c1e-1111-4222-8333-444455556666/view";

    await api.get("/invoices/x").catch(() => undefined);
    await vi.advanceTimersByTimeAsync(2000);
    expect(signOut).not.toHaveBeenCalled();
  });
});

describe("client creation", () => {
  afterEach(() => {
    delete window.__BOLTWISE_SHELL__;
  });

  it("refuses getSDK before initSDK, then shares one client", async () => {
    vi.resetModules();
    const client = await import("./client");

    await expect(client.getSDK()).rejects.toThrow(
      "SDK not initialized. Call initSDK() before using getSDK().",
    );
    const [first, second] = await Promise.all([client.initSDK(), client.initSDK()]);
    expect(first).toBe(second);
    expect(await client.getSDK()).toBe(first);
  });

  it("tries again after a failed creation", async () => {
    vi.resetModules();
    const client = await import("./client");
    Object.defineProperty(window, "__BOLTWISE_SHELL__", {
      configurable: true,
      get() {
        throw new Error("bridge unreadable");
      },
    });

    await expect(client.initSDK()).rejects.toThrow("bridge unreadable");
    delete window.__BOLTWISE_SHELL__;
    await expect(client.initSDK()).resolves.toBeDefined();
  });
});
