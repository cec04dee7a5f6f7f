/**
 * `BoltwiseSDK`: the one client of the Remote service, with the few services the
 * web client core needs itself. Feature screens call the service through the
 * request wrapper (`api`) instead.
 */
import { validateWithCodes } from "../errors/validation-codes";
import {
  credentialsSchema,
  signInAnswerSchema,
  signupSchema,
  type Credentials,
  type SignInAnswer,
  type SignupData,
} from "./auth-schemas";
import {
  HttpClient,
  type AppPlatform,
  type HttpMethod,
  type HttpResponse,
  type RequestOptions,
} from "./http-client";
import { tokenExpiryMs } from "./jwt";
import { listQueryString, type ListEnvelope, type ListQuery } from "./list-query";
import { TokenManager } from "./token-manager";
import type { Tokens, TokenStorage } from "./token-storage";

export interface BoltwiseSDKConfig {
  baseUrl: string;
  tokenStorage: TokenStorage;
  appVersion: string;
  appPlatform: AppPlatform;
  onUpgradeRequired(minVersion: string): void;
  onTokensRefreshed(tokens: Tokens): void;
  onSessionExpired(): void;
  onError(error: unknown): void;
  /** The transport; the page's `fetch` unless a test gives a stand-in. */
  fetch?: typeof fetch;
}

export interface TokenInfo {
  remainingSeconds: number;
  expiresAt: Date;
}

/** A worksheet as sent on creation: only the equipment type's `id` travels. */
interface WorksheetDraft {
  mech?: {
    type?: { id: number; [field: string]: unknown } | null;
    [field: string]: unknown;
  } | null;
  [field: string]: unknown;
}

function withTypeReducedToId<T extends WorksheetDraft>(worksheet: T): T {
  const mech = worksheet.mech;
  if (!mech?.type) return worksheet;
  return { ...worksheet, mech: { ...mech, type: { id: mech.type.id } } };
}

export class BoltwiseSDK {
  readonly tokenManager: TokenManager;
  readonly httpClient: HttpClient;

  constructor(config: BoltwiseSDKConfig) {
    const transport: typeof fetch =
      config.fetch ?? ((input, init) => globalThis.fetch(input, init));
    this.tokenManager = new TokenManager({
      baseUrl: config.baseUrl,
      tokenStorage: config.tokenStorage,
      fetch: transport,
      onTokensRefreshed: (tokens) => config.onTokensRefreshed(tokens),
      onSessionExpired: () => config.onSessionExpired(),
    });
    this.httpClient = new HttpClient(
      {
        baseUrl: config.baseUrl,
        appVersion: config.appVersion,
        appPlatform: config.appPlatform,
        fetch: transport,
        onUpgradeRequired: (minVersion) => config.onUpgradeRequired(minVersion),
        onSessionExpired: () => config.onSessionExpired(),
        onError: (error) => config.onError(error),
      },
      this.tokenManager,
    );
  }

  request<T = unknown>(
    path: string,
    method: HttpMethod,
    options?: RequestOptions,
    body?: unknown,
  ): Promise<HttpResponse<T>> {
    return this.httpClient.fetch<T>(path, method, body, options);
  }

  setTokens(tokens: Tokens): void {
    this.tokenManager.setTokens(tokens);
  }

  clearTokens(): void {
    this.tokenManager.clearTokens();
  }

  getTokenInfo(now: number = Date.now()): TokenInfo | null {
    const token = this.tokenManager.accessToken;
    const expiry = token ? tokenExpiryMs(token) : null;
    if (expiry === null) return null;
    return {
      remainingSeconds: Math.max(0, Math.floor((expiry - now) / 1000)),
      expiresAt: new Date(expiry),
    };
  }

  readonly auth = {
    login: async (credentials: Credentials): Promise<SignInAnswer> => {
      const body = validateWithCodes(credentialsSchema, credentials);
      const { data } = await this.request("/auth", "POST", {}, body);
      const answer = validateWithCodes(signInAnswerSchema, data);
      this.setTokens({ accessToken: answer.accessToken, refreshToken: answer.refreshToken });
      return answer;
    },

    logout: async (): Promise<void> => {
      try {
        if (await this.tokenManager.getAccessToken()) {
          await this.request("/auth/logout", "POST", { handleErrors: false });
        }
      } catch {
        // Signing out must succeed locally whatever the service says.
      } finally {
        this.clearTokens();
      }
    },

    signup: async (data: SignupData): Promise<unknown> => {
      const body = validateWithCodes(signupSchema, data);
      return (await this.request("/users", "POST", {}, body)).data;
    },
  };

  readonly workorder = {
    getAll: async <T = unknown>(query: ListQuery = {}): Promise<ListEnvelope<T>> =>
      (await this.request<ListEnvelope<T>>(`/worksheets?${listQueryString(query)}`, "GET")).data,

    getOne: async <T = unknown>(uuid: string): Promise<T> =>
      (await this.request<T>(`/worksheets/${encodeURIComponent(uuid)}`, "GET")).data,

    create: async <T = unknown>(worksheet: WorksheetDraft): Promise<T> =>
      (await this.request<T>("/worksheets", "POST", {}, withTypeReducedToId(worksheet))).data,
  };

  readonly account = {
    getPreferences: async <T = unknown>(): Promise<T> =>
      (await this.request<{ preferences: T }>("/account/preferences", "GET")).data.preferences,

    savePreferences: async <T = unknown>(preferences: unknown): Promise<T> =>
      (await this.request<T>("/account/preferences", "PUT", {}, preferences)).data,
  };

  readonly user = {
    getAll: async <T = unknown>(): Promise<T> => (await this.request<T>("/users", "GET")).data,

    getOne: async <T = unknown>(id: string | number): Promise<T> =>
      (await this.request<T>(`/users/${encodeURIComponent(String(id))}`, "GET")).data,
  };
}
