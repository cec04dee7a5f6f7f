/**
 * The session's two tokens in local storage. Storage can be unavailable (private
 * mode, quota, a locked-down web view): every failure is swallowed so that a
 * request never breaks because of it.
 */
import { writable, type Readable } from "svelte/store";

export const ACCESS_TOKEN_KEY = "accessToken";
export const REFRESH_TOKEN_KEY = "refreshToken";

export interface Tokens {
  accessToken: string | null;
  refreshToken: string | null;
}

export interface TokenStorage {
  getTokens(): Tokens;
  setTokens(tokens: Tokens): void;
  clearTokens(): void;
}

export interface ObservableTokenStorage extends TokenStorage {
  accessToken: Readable<string | null>;
  refreshToken: Readable<string | null>;
}

function write(storage: Storage, key: string, value: string | null): void {
  if (value === null) storage.removeItem(key);
  else storage.setItem(key, value);
}

export function createTokenStorage(
  storage: () => Storage = () => window.localStorage,
): ObservableTokenStorage {
  const access = writable<string | null>(null);
  const refresh = writable<string | null>(null);

  return {
    accessToken: { subscribe: access.subscribe },
    refreshToken: { subscribe: refresh.subscribe },

    getTokens() {
      try {
        const store = storage();
        return {
          accessToken: store.getItem(ACCESS_TOKEN_KEY),
          refreshToken: store.getItem(REFRESH_TOKEN_KEY),
        };
      } catch {
        return { accessToken: null, refreshToken: null };
      }
    },

    setTokens({ accessToken, refreshToken }) {
      try {
        const store = storage();
        write(store, ACCESS_TOKEN_KEY, accessToken);
        write(store, REFRESH_TOKEN_KEY, refreshToken);
        access.set(accessToken);
        refresh.set(refreshToken);
      } catch {
        // See the module comment.
      }
    },

    clearTokens() {
      try {
        const store = storage();
        store.removeItem(ACCESS_TOKEN_KEY);
        store.removeItem(REFRESH_TOKEN_KEY);
        access.set(null);
        refresh.set(null);
      } catch {
        // See the module comment.
      }
    },
  };
}

/** The token store of this page, backed by local storage. */
export const tokenStorage = createTokenStorage();
