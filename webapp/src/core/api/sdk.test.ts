import { describe, expect, it } from "vitest";
import { BoltwiseError } from "../errors/boltwise-error";
import { BoltwiseSDK } from "./sdk";
import {
  BASE_URL,
  errorBody,
  fakeService,
  json,
  tokenExpiringIn,
  type Handler,
} from "./testing/fake-service";
import { createTokenStorage, type Tokens } from "./token-storage";

function setup(handler: Handler, tokens: Tokens = { accessToken: null, refreshToken: null }) {
  localStorage.clear();
  const tokenStorage = createTokenStorage();
  tokenStorage.setTokens(tokens);
  const service = fakeService(handler);
  const sdk = new BoltwiseSDK({
    baseUrl: BASE_URL,
    tokenStorage,
    appVersion: "0.46.0",
    appPlatform: "web",
    fetch: service.fetch,
    onUpgradeRequired: () => {},
    onTokensRefreshed: () => {},
    onSessionExpired: () => {},
    onError: () => {},
  });
  return { sdk, service };
}

const signInAnswer = {
  user: {
    uuid: "7d9f0c2e-0000-4000-8000-000000000001",
    email: "jean@example.com",
    username: "Jean.Dupont",
    profileUrl: null,
    fullname: "Jean Dupont",
    permissionFlags: "ADMINISTRATOR",
    preferences: null,
    verified: true,
  },
  account: { preferences: {}, isBetaAccount: false },
  accessToken: tokenExpiringIn(3600),
  refreshToken: "refresh-1",
};

async function validationCodes(promise: Promise<unknown>): Promise<string[]> {
  const error = await promise.catch((reason: unknown) => reason);
  expect(error).toBeInstanceOf(BoltwiseError);
  expect(error).toMatchObject({ type: "VALIDATION", source: "CLIENT" });
  return ((error as BoltwiseError).details as { message: string }[]).map((item) => item.message);
}

describe("auth", () => {
  it("signs in and keeps both tokens", async () => {
    const { sdk, service } = setup(() => json(signInAnswer));

    const answer = await sdk.auth.login({ username: "Jean.Dupont", password: "secret1!" });

    expect(answer.user.username).toBe("Jean.Dupont");
    expect(service.requests[0]?.body).toEqual({ username: "Jean.Dupont", password: "secret1!" });
    expect(localStorage.getItem("accessToken")).toBe(signInAnswer.accessToken);
    expect(localStorage.getItem("refreshToken")).toBe("refresh-1");
  });

  it.each([
    [
      "two separators in a row",
      { username: "Jean..Dupont", password: "secret1!" },
      ["ERR_USERNAME_INVALID_FORMAT"],
    ],
    ["an empty user name", { username: "", password: "secret1!" }, ["ERR_USERNAME_REQUIRED"]],
    [
      "six letters without symbol",
      { username: "jean", password: "abcdef" },
      ["ERR_PASSWORD_SPECIAL_CHAR"],
    ],
    [
      "five letters and a symbol",
      { username: "jean", password: "abcde!" },
      ["ERR_PASSWORD_NUMBER"],
    ],
    ["a short password", { username: "jean", password: "a1!" }, ["ERR_PASSWORD_MIN"]],
  ])("refuses %s before sending", async (_, credentials, codes) => {
    const { sdk, service } = setup(() => json(signInAnswer));
    expect(await validationCodes(sdk.auth.login(credentials))).toEqual(codes);
    expect(service.requests).toHaveLength(0);
  });

  it("accepts an e-mail address anywhere in the user name field", async () => {
    const { sdk } = setup(() => json(signInAnswer));
    await expect(
      sdk.auth.login({ username: "Garage <jean@garage.ca>", password: "secret1!" }),
    ).resolves.toBeDefined();
  });

  it("refuses a sign-in answer without a refresh token and keeps no token", async () => {
    const { sdk } = setup(() => json({ ...signInAnswer, refreshToken: undefined }));
    expect(
      await validationCodes(sdk.auth.login({ username: "jean", password: "secret1!" })),
    ).toEqual(["ERR_REFRESHTOKEN_REQUIRED"]);
    expect(localStorage.getItem("accessToken")).toBeNull();
  });

  it("signs up with the address in lower case", async () => {
    const { sdk, service } = setup(() => json({}, 201));
    await sdk.auth.signup({ fullname: "Jean", email: "Jean@Garage.CA", password: "secret1!" });
    expect(service.requests[0]).toMatchObject({
      path: "/users",
      method: "POST",
      body: { fullname: "Jean", email: "jean@garage.ca", password: "secret1!" },
    });
    expect(
      await validationCodes(sdk.auth.signup({ fullname: "", email: "x", password: "secret1!" })),
    ).toEqual(["ERR_FULLNAME_REQUIRED", "ERR_INVALID_EMAIL"]);
  });

  it("signs out on the service when it can, and clears the tokens even when that fails", async () => {
    const tokens = { accessToken: tokenExpiringIn(3600), refreshToken: "r" };
    const { sdk, service } = setup(() => errorBody(500, "INTERNAL", "down"), tokens);

    await sdk.auth.logout();

    expect(service.paths()).toEqual(["POST /auth/logout"]);
    expect(sdk.tokenManager.accessToken).toBeNull();
    expect(localStorage.getItem("accessToken")).toBeNull();

    await sdk.auth.logout();
    expect(service.requests).toHaveLength(1);
  });
});

describe("work orders, account and users", () => {
  it("asks for lists with the list query and creates with the equipment type reduced to its id", async () => {
    const { sdk, service } = setup((request) =>
      request.method === "GET"
        ? json({ items: [], total: 0, page: 1, totalPages: 0 })
        : json({ uuid: "w1" }, 201),
    );

    await sdk.workorder.getAll({
      filters: [{ field: "status", operator: "IN", value: [1, 2] }],
      sort: "createdAt",
      order: "DESC",
    });
    await sdk.workorder.create({
      statusId: 1,
      mech: { uuid: "m1", type: { id: 4, name: "Car", fields: [{ id: 1 }] } },
    });

    expect(service.requests[0]?.path).toBe(
      "/worksheets?page=1&limit=30&sort=createdAt&order=DESC&status=IN=1,2",
    );
    expect(service.requests[1]?.body).toEqual({
      statusId: 1,
      mech: { uuid: "m1", type: { id: 4 } },
    });
  });

  it("reads the account preferences from the answer's preferences", async () => {
    const { sdk, service } = setup((request) =>
      request.method === "GET" ? json({ preferences: { currency: "CAD" } }) : json({ ok: true }),
    );
    expect(await sdk.account.getPreferences()).toEqual({ currency: "CAD" });
    await sdk.account.savePreferences({ currency: "USD" });
    expect(service.requests[1]).toMatchObject({
      method: "PUT",
      path: "/account/preferences",
      body: { currency: "USD" },
    });
  });
});
