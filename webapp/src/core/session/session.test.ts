import { get } from "svelte/store";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { getSDK, initSDK } from "../api/client";
import {
  errorBody,
  fakeService,
  json,
  tokenExpiringIn,
  type Handler,
} from "../api/testing/fake-service";
import { setLanguage } from "../i18n/i18n";
import { notifications, removeToast } from "../notifications/notifications";
import { location, navigate } from "../router/navigation";
import { verificationOutcome } from "./account-service";
import { brand } from "./brand";
import { REDIRECT_KEY } from "./redirect-after-login";
import { runRouteGuard } from "./route-guard";
import { submitSignIn } from "./sign-in-flow";
import {
  checkAuthState,
  isAuthenticated,
  logout,
  session,
  SESSION_KEY,
  signIn,
  signInFromLink,
} from "./session";

const user = {
  uuid: "u-1",
  username: "jean.dupont",
  email: "jean@garage.test",
  profileUrl: null,
  fullname: "Jean Dupont",
  permissionFlags: "ADMINISTRATOR",
  preferences: null,
  verified: true,
};
const signInAnswer = () => ({
  user: { ...user, id: 7, password: "hash" },
  account: { preferences: {}, isBetaAccount: false },
  accessToken: tokenExpiringIn(3600),
  refreshToken: "refresh-1",
});

let respond: Handler = () => json({});
const service = fakeService((request) => respond(request));

function storeSession(): void {
  localStorage.setItem(SESSION_KEY, JSON.stringify({ user, account: {} }));
}

beforeAll(async () => {
  await setLanguage("en");
  await initSDK({ fetch: service.fetch, signOut: logout });
});

beforeEach(async () => {
  respond = ({ path }) =>
    path === "/brands" ? json({ address: { name: "Garage Dupont" } }) : json({});
  await logout();
  localStorage.clear();
  sessionStorage.clear();
  service.requests.length = 0;
  navigate("/");
});

afterEach(() => {
  for (const { id } of get(notifications)) removeToast(id);
});

describe("sign in", () => {
  it("keeps the user without private fields, the tokens apart, and loads the brand", async () => {
    respond = ({ path }) =>
      path === "/auth" ? json(signInAnswer()) : json({ address: { name: "Garage Dupont" } });

    await signIn("jean.dupont", "Secret!1");

    const stored = JSON.parse(localStorage.getItem(SESSION_KEY) ?? "null");
    expect(stored.user).toEqual(user);
    expect(stored).not.toHaveProperty("accessToken");
    expect(localStorage.getItem("refreshToken")).toBe("refresh-1");
    expect(get(isAuthenticated)).toBe(true);
    expect(get(brand).address).toMatchObject({ name: "Garage Dupont", city: "" });
  });

  it.each([
    ["Jean.Dupont", "Secret!1", null],
    ["jean@garage.test", "Secret!1", null],
    ["Jean..Dupont", "Secret!1", "ERR_USERNAME_INVALID_FORMAT"],
    ["jean", "abcdef", "ERR_PASSWORD_SPECIAL_CHAR"],
    ["jean", "abcde!", "ERR_PASSWORD_NUMBER"],
    ["jean", "ab!1", "ERR_PASSWORD_MIN"],
  ])("%s with %s is refused in the client with %s", async (username, password, code) => {
    respond = ({ path }) => (path === "/auth" ? json(signInAnswer()) : json({}));
    const attempt = signIn(username, password);
    if (code === null) {
      await expect(attempt).resolves.toBeDefined();
      return;
    }
    await expect(attempt).rejects.toMatchObject({
      type: "VALIDATION",
      details: [expect.objectContaining({ message: code })],
    });
    expect(service.paths()).not.toContain("POST /auth");
  });

  it("passes a refusal on after its notification and stays signed out", async () => {
    respond = () => errorBody(401, "UNAUTHORIZED", "ERR_INVALID_CREDENTIALS");

    await expect(signIn("jean", "Wrong!12")).rejects.toMatchObject({
      type: "UNAUTHORIZED",
      message: "ERR_INVALID_CREDENTIALS",
    });
    expect(get(session)).toBeNull();
    expect(get(notifications).map((toast) => toast.message)).toEqual([
      "The username or password is incorrect.",
    ]);
  });
});

describe("sign-in screen", () => {
  it("goes where the user was heading, once", async () => {
    respond = ({ path }) => (path === "/auth" ? json(signInAnswer()) : json({}));
    sessionStorage.setItem(REDIRECT_KEY, "/invoices");

    await expect(submitSignIn("jean", "Secret!1")).resolves.toBeNull();
    expect(get(location).path).toBe("/invoices");
    expect(sessionStorage.getItem(REDIRECT_KEY)).toBeNull();
  });

  it("sends an account that is not verified yet to the verification screen", async () => {
    respond = () => errorBody(403, "FORBIDDEN", "ERR_USER_NOT_VERIFIED");

    await expect(submitSignIn("jean@garage.test", "Secret!1")).resolves.toBeNull();
    expect(get(location).path).toBe("/verify-email");
    expect(get(location).query.get("email")).toBe("jean@garage.test");
  });

  it("hands back any other failure for the error box", async () => {
    respond = () => errorBody(401, "UNAUTHORIZED", "ERR_INVALID_CREDENTIALS");
    navigate("/signin");

    await expect(submitSignIn("jean", "Secret!1")).resolves.toMatchObject({
      message: "ERR_INVALID_CREDENTIALS",
    });
    expect(get(location).path).toBe("/signin");
  });
});

describe("start-up check", () => {
  it("shares one check between concurrent callers", async () => {
    storeSession();
    const answers = await Promise.all([checkAuthState(), checkAuthState(), checkAuthState()]);

    expect(answers).toEqual([true, true, true]);
    expect(service.paths().filter((path) => path === "GET /auth/validate")).toHaveLength(1);
    expect(get(session)?.user.username).toBe("jean.dupont");
  });

  it("signs out without a stored session, asking nothing", async () => {
    navigate("/customers");
    await expect(checkAuthState()).resolves.toBe(false);
    await vi.waitFor(() => expect(get(location).path).toBe("/signin"));
    expect(service.paths()).not.toContain("GET /auth/validate");
  });

  it("signs out when the service refuses the session", async () => {
    storeSession();
    respond = ({ path }) =>
      path === "/auth/validate" ? errorBody(403, "FORBIDDEN", "nope") : json({});
    await expect(checkAuthState()).resolves.toBe(false);
    await vi.waitFor(() => expect(localStorage.getItem(SESSION_KEY)).toBeNull());
  });
});

describe("sign-out", () => {
  it.each([
    ["/customers", "/signin"],
    ["/lost-password", "/lost-password"],
    ["/book/garage-dupont", "/book/garage-dupont"],
    ["/signup", "/signup"],
  ])("signing out on %s leaves the user on %s", async (path, expected) => {
    navigate(path);
    await logout();
    expect(get(location).path).toBe(expected);
  });

  it("a late sign-out from an unauthorised request leaves the lost-password screen open", async () => {
    vi.useFakeTimers();
    try {
      respond = () => errorBody(401, "UNAUTHORIZED", "Unauthorized");
      navigate("/customers");
      await expect(runRouteGuard()).resolves.toBe(false);
      navigate("/lost-password");
      await vi.advanceTimersByTimeAsync(2000);
      expect(get(location).path).toBe("/lost-password");
    } finally {
      vi.useRealTimers();
    }
  });
});

describe("route guard", () => {
  it.each(["/signin", "/signup", "/verify-email", "/worksheets/print", "/book/garage"])(
    "lets %s open without a session or a request",
    async (path) => {
      navigate(path);
      await expect(runRouteGuard()).resolves.toBe(true);
      expect(service.requests).toEqual([]);
    },
  );

  it.each(["/customers", "/lost-password"])(
    "sends a signed-out start on %s to the sign-in screen, remembering it",
    async (path) => {
      navigate(path);
      await expect(runRouteGuard()).resolves.toBe(false);
      expect(get(location).path).toBe("/signin");
      expect(sessionStorage.getItem(REDIRECT_KEY)).toBe(path);
    },
  );

  it("trusts a session that is already there and loads the brand", async () => {
    respond = ({ path }) =>
      path === "/auth" ? json(signInAnswer()) : json([{ address: { name: "A" } }]);
    await signIn("jean", "Secret!1");
    service.requests.length = 0;
    navigate("/customers");

    await expect(runRouteGuard()).resolves.toBe(true);
    await vi.waitFor(() => expect(service.paths()).toEqual(["GET /brands"]));
    expect(get(brand).address.name).toBe("A");
  });
});

describe("sign-in from a link", () => {
  it("keeps the cleaned token without a refresh token and signs in a guest", async () => {
    const token = tokenExpiringIn(600);
    await signInFromLink(`\u200B ${token}\u2060 `);

    expect((await getSDK()).tokenManager.accessToken).toBe(token);
    expect(localStorage.getItem("refreshToken")).toBeNull();
    expect(get(session)?.user).toMatchObject({
      permissionFlags: "GUEST",
      verified: false,
      username: "",
    });
  });
});

describe("verification codes", () => {
  it.each([
    [{ type: "VERIFICATION" }, { next: "signin" }],
    [{ type: "VERIFICATION", needsPassword: true }, { next: "signin" }],
    [
      {
        type: "VERIFICATION",
        needsPassword: true,
        passwordResetToken: "RESET",
        user: { email: "a@b.c" },
      },
      { next: "new-password", code: "RESET", user: { email: "a@b.c" } },
    ],
    [
      { type: "PASSWORD_RESET", user: { email: "a@b.c" } },
      { next: "new-password", code: "TYPED", user: { email: "a@b.c" } },
    ],
  ] as const)("%j leads to %j", (answer, outcome) => {
    expect(verificationOutcome(answer, "TYPED")).toEqual(outcome);
  });
});
