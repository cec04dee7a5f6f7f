import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { BoltwiseError } from "../errors/boltwise-error";
import { BoltwiseSDK, type BoltwiseSDKConfig } from "./sdk";
import {
  BASE_URL,
  deferred,
  errorBody,
  fakeService,
  json,
  tokenExpiringIn,
  type Handler,
} from "./testing/fake-service";
import { createTokenStorage, type Tokens } from "./token-storage";

function memoryStorage(): Storage {
  const items = new Map<string, string>();
  return {
    get length() {
      return items.size;
    },
    clear: () => items.clear(),
    getItem: (key) => items.get(key) ?? null,
    key: (index) => [...items.keys()][index] ?? null,
    removeItem: (key) => void items.delete(key),
    setItem: (key, value) => void items.set(key, value),
  };
}

function setup(handler: Handler, tokens: Tokens = { accessToken: null, refreshToken: null }) {
  const storage = memoryStorage();
  const tokenStorage = createTokenStorage(() => storage);
  tokenStorage.setTokens(tokens);
  const service = fakeService(handler);
  const callbacks = {
    onUpgradeRequired: vi.fn<BoltwiseSDKConfig["onUpgradeRequired"]>(),
    onTokensRefreshed: vi.fn<BoltwiseSDKConfig["onTokensRefreshed"]>(),
    onSessionExpired: vi.fn<BoltwiseSDKConfig["onSessionExpired"]>(),
    onError: vi.fn<BoltwiseSDKConfig["onError"]>(),
  };
  const sdk = new BoltwiseSDK({
    baseUrl: BASE_URL,
    tokenStorage,
    appVersion: "0.46.0",
    appPlatform: "desktop",
    fetch: service.fetch,
    ...callbacks,
  });
  return { sdk, service, storage, ...callbacks };
}

async function failureOf(promise: Promise<unknown>): Promise<BoltwiseError> {
  const error = await promise.then(
    () => {
      throw new Error("expected the call to fail");
    },
    (reason: unknown) => reason,
  );
  expect(error).toBeInstanceOf(BoltwiseError);
  return error as BoltwiseError;
}

const fresh = { accessToken: tokenExpiringIn(3600, "old"), refreshToken: "refresh-1" };
const renewed = { accessToken: tokenExpiringIn(3600, "new"), refreshToken: "refresh-2" };

describe("HTTP client: the request it sends", () => {
  it("adds the bearer token, the client's headers and credentials", async () => {
    const { sdk, service } = setup(() => json({ ok: true }), fresh);

    await sdk.request("/customers", "POST", { headers: { "X-Extra": "1" } }, { name: "A" });

    const [request] = service.requests;
    expect(request?.url).toBe(`${BASE_URL}/customers`);
    expect(request?.headers).toEqual({
      "X-Extra": "1",
      "Content-Type": "application/json",
      Authorization: `Bearer ${fresh.accessToken}`,
      "X-App-Version": "0.46.0",
      "X-App-Platform": "desktop",
    });
    expect(request?.init).toMatchObject({ credentials: "include", mode: "cors" });
    expect(request?.body).toEqual({ name: "A" });
  });

  it("sends no body with GET, and form data as it is without a JSON content type", async () => {
    const { sdk, service } = setup(() => json({}));
    const form = new FormData();
    form.append("file", "x");

    await sdk.request("/a", "GET", {}, { ignored: true });
    await sdk.request("/b", "POST", {}, form);

    expect(service.requests[0]?.init.body).toBeUndefined();
    expect(service.requests[0]?.headers["Authorization"]).toBeUndefined();
    expect(service.requests[1]?.body).toBe(form);
    expect(service.requests[1]?.headers["Content-Type"]).toBeUndefined();
  });
});

describe("HTTP client: answers", () => {
  it("yields a file for PDF and CSV answers, never parsing them", async () => {
    for (const type of ["application/pdf", "text/csv; charset=utf-8"]) {
      const { sdk } = setup(
        () =>
          new Response("%PDF not json", {
            status: 200,
            headers: { "Content-Type": type, "Content-Disposition": 'attachment; filename="f"' },
          }),
      );
      const result = await sdk.request("/invoices/1/pdf", "GET");
      expect(result.blob, type).toBeDefined();
      expect(await result.blob?.text()).toBe("%PDF not json");
      expect(result.data, type).toBeUndefined();
      expect(result.headers["content-disposition"]).toBe('attachment; filename="f"');
    }
  });

  it("yields no data for 204 and the parsed body otherwise", async () => {
    const { sdk } = setup((request) =>
      request.method === "DELETE" ? new Response(null, { status: 204 }) : json({ id: 7 }, 201),
    );

    const removed = await sdk.request("/x/1", "DELETE");
    expect(removed).toEqual({ status: 204, headers: {} });
    const created = await sdk.request("/x", "POST", {}, {});
    expect(created.status).toBe(201);
    expect(created.data).toEqual({ id: 7 });
  });

  it("fails with API_ERROR on a success whose body is not JSON", async () => {
    const { sdk } = setup(
      () => new Response("<html>", { status: 200, headers: { "Content-Type": "text/html" } }),
    );
    const error = await failureOf(sdk.request("/x", "GET"));
    expect(error).toMatchObject({
      message: "Invalid JSON response from server",
      type: "API_ERROR",
      source: "INTERNAL",
      details: { status: 200 },
    });
  });

  it("turns a service error body into the error, and an unreadable one into INTERNAL", async () => {
    const { sdk } = setup((request) =>
      request.path === "/conflict"
        ? errorBody(409, "CONFLICT", "ERR_MOBILE_ALREADY_EXISTS")
        : new Response("Bad gateway", { status: 502 }),
    );

    const conflict = await failureOf(sdk.request("/conflict", "POST", {}, {}));
    expect(conflict.toJSON()).toEqual({
      message: "ERR_MOBILE_ALREADY_EXISTS",
      type: "CONFLICT",
      source: "INTERNAL",
      details: undefined,
      timestamp: "2026-01-02T03:04:05.000Z",
      correlationId: "corr-1",
      statusCode: 409,
    });
    const gateway = await failureOf(sdk.request("/proxy", "GET"));
    expect(gateway).toMatchObject({
      type: "INTERNAL",
      source: "UNKNOWN",
      message: "Unknown error",
    });
  });

  it("passes transport failures through unchanged and tells onError unless asked not to", async () => {
    const offline = new TypeError("Failed to fetch");
    const { sdk, onError } = setup(() => Promise.reject(offline));

    await expect(sdk.request("/x", "GET")).rejects.toBe(offline);
    expect(onError).toHaveBeenCalledWith(offline);
    onError.mockClear();
    await expect(sdk.request("/x", "GET", { handleErrors: false })).rejects.toBe(offline);
    expect(onError).not.toHaveBeenCalled();
  });
});

describe("HTTP client: 426 upgrade required", () => {
  it.each([
    ["with a minimum version", { details: { minVersion: "0.50.0" } }, "0.50.0"],
    ["without details", {}, ""],
  ])("raises the upgrade flag %s", async (_, extra, minVersion) => {
    const { sdk, onUpgradeRequired } = setup(() =>
      json(
        { message: "Client too old", type: "UPGRADE_REQUIRED", source: "INTERNAL", ...extra },
        426,
      ),
    );
    const error = await failureOf(sdk.request("/x", "GET"));
    expect(onUpgradeRequired).toHaveBeenCalledWith(minVersion);
    expect(error).toMatchObject({
      type: "UPGRADE_REQUIRED",
      source: "CLIENT",
      message: "Client too old",
      details: { minVersion },
      statusCode: 426,
    });
  });

  it("uses the default message when the body is unreadable", async () => {
    const { sdk, onUpgradeRequired } = setup(() => new Response("", { status: 426 }));
    const error = await failureOf(sdk.request("/x", "GET"));
    expect(error.message).toBe("Upgrade required");
    expect(onUpgradeRequired).toHaveBeenCalledWith("");
  });
});

describe("HTTP client: token refresh", () => {
  const refreshAnswer =
    (body: unknown, status = 200): Handler =>
    (request) => {
      if (request.path === "/auth/refresh-token") return json(body, status);
      return request.headers["Authorization"] === `Bearer ${renewed.accessToken}`
        ? json({ ok: true })
        : errorBody(401, "UNAUTHORIZED", "Token expired", { code: "AUTH_TOKEN_EXPIRED" });
    };

  it("refreshes a token that expires within 30 seconds before sending", async () => {
    const { sdk, service, storage, onTokensRefreshed } = setup(refreshAnswer(renewed), {
      accessToken: tokenExpiringIn(20),
      refreshToken: "refresh-1",
    });

    const result = await sdk.request("/worksheets", "GET");

    expect(result.data).toEqual({ ok: true });
    expect(service.paths()).toEqual(["POST /auth/refresh-token", "GET /worksheets"]);
    const refresh = service.requests[0];
    expect(refresh?.body).toEqual({ refreshToken: "refresh-1" });
    expect(refresh?.headers).toEqual({ "Content-Type": "application/json" });
    expect(storage.getItem("accessToken")).toBe(renewed.accessToken);
    expect(storage.getItem("refreshToken")).toBe("refresh-2");
    expect(onTokensRefreshed).toHaveBeenCalledWith(renewed);
  });

  it("shares one refresh between two requests refused at the same time, then retries both", async () => {
    const gate = deferred<void>();
    const { sdk, service } = setup(async (request) => {
      if (request.path === "/auth/refresh-token") {
        await gate.promise;
        return json(renewed);
      }
      return refreshAnswer(renewed)(request);
    }, fresh);

    const both = Promise.all([sdk.request("/a", "GET"), sdk.request("/b", "GET")]);
    await vi.waitFor(() => expect(service.requests.length).toBe(3));
    gate.resolve();
    await both;

    const paths = service.paths();
    expect(paths.filter((path) => path === "POST /auth/refresh-token")).toHaveLength(1);
    expect(paths.filter((path) => path === "GET /a")).toHaveLength(2);
    expect(paths.filter((path) => path === "GET /b")).toHaveLength(2);
  });

  it("retries without a second refresh when another request renewed the token meanwhile", async () => {
    const gate = deferred<void>();
    const { sdk, service } = setup(async (request) => {
      if (request.headers["Authorization"] === `Bearer ${renewed.accessToken}`) return json({});
      await gate.promise;
      return errorBody(401, "UNAUTHORIZED", "Token expired");
    }, fresh);

    const pending = sdk.request("/b", "GET");
    await vi.waitFor(() => expect(service.requests).toHaveLength(1));
    sdk.setTokens(renewed);
    gate.resolve();
    await pending;

    expect(service.paths()).toEqual(["GET /b", "GET /b"]);
  });

  it("treats a second 401 after the retry as an ordinary failure", async () => {
    const { sdk, service, onSessionExpired } = setup(
      (request) =>
        request.path === "/auth/refresh-token"
          ? json(renewed)
          : errorBody(401, "UNAUTHORIZED", "Still refused"),
      fresh,
    );

    const error = await failureOf(sdk.request("/a", "GET"));

    expect(error).toMatchObject({ message: "Still refused", type: "UNAUTHORIZED" });
    expect(service.paths()).toEqual(["GET /a", "POST /auth/refresh-token", "GET /a"]);
    expect(onSessionExpired).not.toHaveBeenCalled();
  });

  it.each([
    ["Access denied: not yours", "Access denied"],
    ["Customer does not belong to your account", "does not belong to your account"],
  ])("does not refresh after a 401 saying %j", async (message) => {
    const { sdk, service, onSessionExpired } = setup(
      () => errorBody(401, "UNAUTHORIZED", message),
      fresh,
    );

    const error = await failureOf(sdk.request("/customers/1", "GET"));

    expect(service.paths()).toEqual(["GET /customers/1"]);
    expect(onSessionExpired).toHaveBeenCalledTimes(1);
    expect(error).toMatchObject({
      message: "Access denied: Resource does not belong to your account",
      type: "UNAUTHORIZED",
      source: "CLIENT",
      details: { reason: "access_denied", originalMessage: message },
    });
  });

  it.each([
    ["an answer without refreshToken", refreshAnswer({ accessToken: renewed.accessToken })],
    ["a refused refresh", refreshAnswer({ message: "no" }, 401)],
    [
      "a network failure",
      ((request) =>
        request.path === "/auth/refresh-token"
          ? Promise.reject(new TypeError("Failed to fetch"))
          : errorBody(401, "UNAUTHORIZED", "Token expired")) as Handler,
    ],
  ])("ends the session after %s", async (_, handler) => {
    const { sdk, storage, onSessionExpired } = setup(handler, fresh);

    const error = await failureOf(sdk.request("/a", "GET"));

    expect(error).toMatchObject({
      message: "Session expired",
      type: "UNAUTHORIZED",
      source: "CLIENT",
      details: { reason: "session_expired" },
    });
    expect(onSessionExpired).toHaveBeenCalled();
    expect(storage.getItem("accessToken")).toBeNull();
    expect(storage.getItem("refreshToken")).toBeNull();
    expect(sdk.tokenManager.accessToken).toBeNull();
  });

  it("shows the service's own refusal when the request carried no token", async () => {
    const { sdk, service, onSessionExpired } = setup(() =>
      errorBody(401, "UNAUTHORIZED", "ERR_INVALID_CREDENTIALS", {
        code: "AUTH_INVALID_CREDENTIALS",
      }),
    );

    const error = await failureOf(sdk.request("/auth", "POST", {}, {}));

    expect(error).toMatchObject({
      message: "ERR_INVALID_CREDENTIALS",
      code: "AUTH_INVALID_CREDENTIALS",
    });
    expect(service.paths()).toEqual(["POST /auth"]);
    expect(onSessionExpired).toHaveBeenCalledTimes(1);
  });
});

describe("token manager", () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2026-03-01T12:00:00Z"));
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it("gives null without tokens, and ends the session when an expired token cannot be refreshed", async () => {
    const none = setup(() => json({}));
    expect(await none.sdk.tokenManager.getAccessToken()).toBeNull();
    expect(none.onSessionExpired).not.toHaveBeenCalled();

    const stale = setup(() => json({}), { accessToken: tokenExpiringIn(-5), refreshToken: null });
    expect(await stale.sdk.tokenManager.getAccessToken()).toBeNull();
    expect(stale.onSessionExpired).toHaveBeenCalledTimes(1);
    expect(stale.storage.getItem("accessToken")).toBeNull();
    expect(stale.service.requests).toHaveLength(0);
  });

  it("reports the time left on the access token", () => {
    const { sdk } = setup(() => json({}), { accessToken: tokenExpiringIn(90), refreshToken: "r" });
    expect(sdk.getTokenInfo()).toEqual({
      remainingSeconds: 90,
      expiresAt: new Date("2026-03-01T12:01:30Z"),
    });
    sdk.setTokens({ accessToken: tokenExpiringIn(-60), refreshToken: "r" });
    expect(sdk.getTokenInfo()?.remainingSeconds).toBe(0);
    sdk.setTokens({ accessToken: "not-a-jwt", refreshToken: "r" });
    expect(sdk.getTokenInfo()).toBeNull();
  });
});
