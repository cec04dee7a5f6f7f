/**
 * One request to the Remote service: adds the bearer token and the client's
 * headers, refreshes the token once when the service refuses it, and turns every
 * failing answer into a `BoltwiseError`. Transport failures pass through as they are.
 */
import { BoltwiseError } from "../errors/boltwise-error";
import type { TokenManager } from "./token-manager";

export type HttpMethod = "GET" | "POST" | "PUT" | "PATCH" | "DELETE";

export type AppPlatform = "desktop" | "web";

export interface HttpClientConfig {
  baseUrl: string;
  appVersion: string;
  appPlatform: AppPlatform;
  fetch: typeof fetch;
  onUpgradeRequired(minVersion: string): void;
  onSessionExpired(): void;
  onError(error: unknown): void;
}

export interface RequestOptions {
  headers?: Record<string, string>;
  /** False keeps the failure away from the client's error callback. */
  handleErrors?: boolean;
  signal?: AbortSignal;
}

export type ResponseHeaders = Record<string, string>;

/**
 * The answer of a call. `data` is the parsed JSON body, typed by the caller; calls
 * that answer 204 have none (type them `void`), and PDF or CSV answers carry `blob`.
 */
export interface HttpResponse<T = unknown> {
  status: number;
  headers: ResponseHeaders;
  data: T;
  blob?: Blob;
}

const FILE_TYPES = ["application/pdf", "text/csv"];

/** Texts in a 401 body that mean the token is fine but the resource is not the caller's. */
const ACCESS_DENIED_MARKERS = ["Access denied", "does not belong to your account"];

function headersObject(headers: Headers): ResponseHeaders {
  const result: ResponseHeaders = {};
  headers.forEach((value, name) => {
    result[name] = value;
  });
  return result;
}

/** The JSON body of a failure; an unreadable body counts as empty. */
async function failureBody(response: Response): Promise<Record<string, unknown>> {
  try {
    const body: unknown = await response.json();
    return typeof body === "object" && body !== null ? (body as Record<string, unknown>) : {};
  } catch {
    return {};
  }
}

export class HttpClient {
  constructor(
    private readonly config: HttpClientConfig,
    private readonly tokens: TokenManager,
  ) {}

  async fetch<T = unknown>(
    path: string,
    method: HttpMethod,
    body?: unknown,
    options: RequestOptions = {},
  ): Promise<HttpResponse<T>> {
    try {
      return await this.send<T>(path, method, body, options);
    } catch (error) {
      if (options.handleErrors !== false) this.config.onError(error);
      throw error;
    }
  }

  private async send<T>(
    path: string,
    method: HttpMethod,
    body: unknown,
    options: RequestOptions,
  ): Promise<HttpResponse<T>> {
    const first = await this.makeRequest(path, method, body, options);
    if (first.response.status === 426) throw await this.upgradeRequired(first.response);
    if (first.response.status !== 401) return this.handleResponse<T>(first.response);
    if (first.token === null) {
      // Nothing to refresh: there is no session. The service's own refusal (wrong
      // credentials, say) is what the caller must see, not "Session expired".
      this.config.onSessionExpired();
      return this.handleResponse<T>(first.response);
    }

    const refusal = await failureBody(first.response.clone());
    const message = typeof refusal["message"] === "string" ? refusal["message"] : "";
    if (ACCESS_DENIED_MARKERS.some((marker) => message.includes(marker))) {
      this.config.onSessionExpired();
      throw new BoltwiseError({
        message: "Access denied: Resource does not belong to your account",
        type: "UNAUTHORIZED",
        source: "CLIENT",
        details: { reason: "access_denied", originalMessage: message },
      });
    }
    // A request that overlapped another one's refresh was sent with the old token:
    // it only needs the retry, not a refresh of its own.
    const renewedMeanwhile =
      this.tokens.accessToken !== null && this.tokens.accessToken !== first.token;
    if (!renewedMeanwhile && !(await this.tokens.refreshTokens())) {
      this.config.onSessionExpired();
      throw new BoltwiseError({
        message: "Session expired",
        type: "UNAUTHORIZED",
        source: "CLIENT",
        details: { reason: "session_expired" },
      });
    }
    const retry = await this.makeRequest(path, method, body, options);
    if (retry.response.status === 426) throw await this.upgradeRequired(retry.response);
    return this.handleResponse<T>(retry.response);
  }

  private async makeRequest(
    path: string,
    method: HttpMethod,
    body: unknown,
    options: RequestOptions,
  ): Promise<{ response: Response; token: string | null }> {
    await this.tokens.waitForRefresh();
    const token = await this.tokens.getAccessToken();
    const isForm = body instanceof FormData;
    const headers: Record<string, string> = { ...options.headers };
    if (!isForm) headers["Content-Type"] = "application/json";
    if (token) headers["Authorization"] = `Bearer ${token}`;
    headers["X-App-Version"] = this.config.appVersion;
    headers["X-App-Platform"] = this.config.appPlatform;

    const init: RequestInit = { method, headers, credentials: "include", mode: "cors" };
    if (options.signal) init.signal = options.signal;
    if (method !== "GET" && body !== undefined) {
      init.body = isForm ? body : JSON.stringify(body);
    }
    const response = await this.config.fetch(this.config.baseUrl + path, init);
    return { response, token };
  }

  private async upgradeRequired(response: Response): Promise<BoltwiseError> {
    const body = await failureBody(response);
    const details = body["details"];
    const minVersion =
      typeof details === "object" && details !== null
        ? (details as Record<string, unknown>)["minVersion"]
        : undefined;
    const version = typeof minVersion === "string" ? minVersion : "";
    this.config.onUpgradeRequired(version);
    return new BoltwiseError({
      message: typeof body["message"] === "string" ? body["message"] : "Upgrade required",
      type: "UPGRADE_REQUIRED",
      source: "CLIENT",
      details: { minVersion: version },
    });
  }

  private async handleResponse<T>(response: Response): Promise<HttpResponse<T>> {
    const headers = headersObject(response.headers);
    const { status } = response;
    if (!response.ok) {
      let body: unknown = undefined;
      try {
        body = await response.json();
      } catch {
        // Not JSON (a proxy's error page, say): the error says so through its type.
      }
      throw BoltwiseError.fromApiError(body);
    }
    const contentType = response.headers.get("Content-Type") ?? "";
    if (FILE_TYPES.some((type) => contentType.includes(type))) {
      return { blob: await response.blob(), headers, status } as HttpResponse<T>;
    }
    if (status === 204) return { status, headers } as HttpResponse<T>;
    try {
      return { data: (await response.json()) as T, status, headers };
    } catch (error) {
      throw new BoltwiseError({
        message: "Invalid JSON response from server",
        type: "API_ERROR",
        source: "INTERNAL",
        details: { status, error: error instanceof Error ? error.message : String(error) },
      });
    }
  }
}
