/**
 * The session: who is signed in (the session record in local storage under "user",
 * mirrored in the session store), signing in and out, and the start-up check.
 * The tokens themselves are kept by the service client's token store.
 */
import { derived, get, writable, type Readable } from "svelte/store";
import type { SignInAnswer } from "../api/auth-schemas";
import { getSDK } from "../api/client";
import { cleanToken } from "../api/clean-token";
import { reportError } from "../errors/error-report";
import { ERROR_PRESETS, runWithErrorHandling } from "../errors/run-with-error-handling";
import { location, navigate } from "../router/navigation";
import { isPublicPath } from "../router/route-match";
import { loadBrand, resetBrand } from "./brand";

export const SESSION_KEY = "user";

export interface SessionUser {
  uuid: string;
  email?: string | null;
  username: string;
  profileUrl?: string | null;
  fullname?: string | null;
  permissionFlags: string;
  preferences?: Record<string, unknown> | null;
  verified: boolean;
  [field: string]: unknown;
}

export interface SessionAccount {
  preferences?: unknown;
  isBetaAccount?: boolean;
  [field: string]: unknown;
}

export interface SessionRecord {
  user: SessionUser;
  account: SessionAccount;
}

/** Fields of a user row that have no place in the browser's storage. */
const PRIVATE_USER_FIELDS = ["id", "accountId", "createdAt", "updatedAt", "deletedAt", "password"];

function storedUser(user: SessionUser): SessionUser {
  return Object.fromEntries(
    Object.entries(user).filter(([field]) => !PRIVATE_USER_FIELDS.includes(field)),
  ) as SessionUser;
}

export function readStoredSession(): SessionRecord | null {
  try {
    const stored = localStorage.getItem(SESSION_KEY);
    if (stored === null) return null;
    const record: unknown = JSON.parse(stored);
    if (typeof record !== "object" || record === null || !("user" in record)) return null;
    return record as SessionRecord;
  } catch {
    return null;
  }
}

const sessionStore = writable<SessionRecord | null>(readStoredSession());
const loadingStore = writable(false);

export const session: Readable<SessionRecord | null> = { subscribe: sessionStore.subscribe };
export const loading: Readable<boolean> = { subscribe: loadingStore.subscribe };
export const isAuthenticated: Readable<boolean> = derived(session, (value) => value !== null);
export const isBetaAccount: Readable<boolean> = derived(
  session,
  (value) => value?.account.isBetaAccount ?? false,
);

export async function logout(): Promise<void> {
  try {
    await (await getSDK()).auth.logout();
  } catch {
    // Signing out locally must not depend on the service.
  }
  try {
    localStorage.removeItem(SESSION_KEY);
  } catch {
    // Nothing stored that could be removed.
  }
  sessionStore.set(null);
  resetBrand();
  if (!opensSignedOut(get(location).path)) navigate("/signin");
}

/**
 * Screens a signed-out person may stay on. A sign-out that arrives late (the
 * expiry handler waits a second) must not pull them off the lost-password screen
 * or a customer's public page.
 */
function opensSignedOut(path: string): boolean {
  return isPublicPath(path) || path === "/lost-password";
}

export async function signIn(username: string, password: string): Promise<SignInAnswer> {
  loadingStore.set(true);
  try {
    const result = await runWithErrorHandling(
      async () => (await getSDK()).auth.login({ username, password }),
      ERROR_PRESETS.FORM_SUBMISSION,
    );
    if (!result.success) throw result.error;
    const answer = result.data;
    const record: SessionRecord = { user: storedUser(answer.user), account: answer.account };
    try {
      localStorage.setItem(SESSION_KEY, JSON.stringify(record));
    } catch {
      await logout();
      throw new Error("Failed to save user data");
    }
    sessionStore.set(record);
    await loadBrand();
    return answer;
  } catch (error) {
    reportError(error, "useAuth.signIn", { username });
    sessionStore.set(null);
    throw error;
  } finally {
    loadingStore.set(false);
  }
}

let runningCheck: Promise<boolean> | null = null;

async function runCheck(): Promise<boolean> {
  loadingStore.set(true);
  try {
    const stored = readStoredSession();
    // Awaited so that the sign-out's move to the sign-in screen happens while the
    // loading screen is still up, never after the user's first click.
    if (!stored) {
      await logout();
      return false;
    }
    try {
      await (await getSDK()).request("/auth/validate", "GET", { handleErrors: false });
    } catch {
      await logout();
      return false;
    }
    sessionStore.set(stored);
    return true;
  } finally {
    loadingStore.set(false);
  }
}

/** Asks the service whether the stored session is still good; concurrent calls share one check. */
export function checkAuthState(): Promise<boolean> {
  runningCheck ??= runCheck().finally(() => {
    runningCheck = null;
  });
  return runningCheck;
}

function guestSession(): SessionRecord {
  return {
    user: {
      uuid: "",
      username: "",
      email: "",
      fullname: "",
      role: "",
      permissionFlags: "GUEST",
      verified: false,
    },
    account: {},
  };
}

/** Signs in a guest with the access token of a link; there is no refresh token. */
export async function signInFromLink(token: string): Promise<void> {
  const sdk = await getSDK();
  sdk.setTokens({ accessToken: cleanToken(token), refreshToken: null });
  sessionStore.set(guestSession());
}
