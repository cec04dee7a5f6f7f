/**
 * The session's tokens in memory: hands out a fresh access token, refreshing it
 * when it is about to expire. At most one refresh runs at a time; everyone who
 * needs it meanwhile waits for that same refresh.
 */
import { isTokenExpired } from "./jwt";
import type { Tokens, TokenStorage } from "./token-storage";

export const REFRESH_PATH = "/auth/refresh-token";

export interface TokenManagerConfig {
  baseUrl: string;
  tokenStorage: TokenStorage;
  fetch: typeof fetch;
  onTokensRefreshed(tokens: Tokens): void;
  onSessionExpired(): void;
}

function refreshedTokens(body: unknown): { accessToken: string; refreshToken: string } | null {
  if (typeof body !== "object" || body === null) return null;
  const { accessToken, refreshToken } = body as Record<string, unknown>;
  if (typeof accessToken !== "string" || !accessToken) return null;
  if (typeof refreshToken !== "string" || !refreshToken) return null;
  return { accessToken, refreshToken };
}

export class TokenManager {
  accessToken: string | null;
  refreshToken: string | null;
  private pendingRefresh: Promise<boolean> | null = null;

  constructor(private readonly config: TokenManagerConfig) {
    const stored = config.tokenStorage.getTokens();
    this.accessToken = stored.accessToken;
    this.refreshToken = stored.refreshToken;
  }

  isTokenExpired(token: string | null): boolean {
    return isTokenExpired(token);
  }

  get isRefreshing(): boolean {
    return this.pendingRefresh !== null;
  }

  /** Resolves once no refresh is running. */
  async waitForRefresh(): Promise<void> {
    if (this.pendingRefresh) await this.pendingRefresh;
  }

  async getAccessToken(): Promise<string | null> {
    if (!this.accessToken && !this.refreshToken) return null;
    if (this.isTokenExpired(this.accessToken)) {
      if (!this.refreshToken) {
        this.expireSession();
        return null;
      }
      return (await this.refreshTokens()) ? this.accessToken : null;
    }
    return this.accessToken;
  }

  refreshTokens(): Promise<boolean> {
    this.pendingRefresh ??= this.runRefresh().finally(() => {
      this.pendingRefresh = null;
    });
    return this.pendingRefresh;
  }

  setTokens(tokens: Tokens): void {
    this.accessToken = tokens.accessToken;
    this.refreshToken = tokens.refreshToken;
    this.config.tokenStorage.setTokens(tokens);
  }

  clearTokens(): void {
    this.accessToken = null;
    this.refreshToken = null;
    this.config.tokenStorage.clearTokens();
  }

  private async runRefresh(): Promise<boolean> {
    const refreshToken = this.refreshToken;
    if (!refreshToken) {
      this.expireSession();
      return false;
    }
    let tokens: { accessToken: string; refreshToken: string } | null = null;
    try {
      const response = await this.config.fetch(this.config.baseUrl + REFRESH_PATH, {
        method: "POST",
        headers: { "Content-Type": "application/json" },
        body: JSON.stringify({ refreshToken }),
      });
      if (response.ok) tokens = refreshedTokens(await response.json());
    } catch {
      tokens = null;
    }
    if (!tokens) {
      this.expireSession();
      return false;
    }
    this.setTokens(tokens);
    this.config.onTokensRefreshed(tokens);
    return true;
  }

  private expireSession(): void {
    this.clearTokens();
    this.config.onSessionExpired();
  }
}
