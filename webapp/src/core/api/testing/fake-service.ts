/**
 * A stand-in for `fetch` that plays the Remote service in unit tests of the
 * client's decision logic. The real service is exercised by the integration tests.
 */

export interface RecordedRequest {
  url: string;
  path: string;
  method: string;
  headers: Record<string, string>;
  /** Parsed JSON text, the FormData as given, or undefined without a body. */
  body: unknown;
  init: RequestInit;
}

export type Handler = (request: RecordedRequest) => Response | Promise<Response>;

export const BASE_URL = "https://service.test";

export function fakeService(handler: Handler): {
  fetch: typeof fetch;
  requests: RecordedRequest[];
  paths: () => string[];
} {
  const requests: RecordedRequest[] = [];
  const fetch = async (input: RequestInfo | URL, init: RequestInit = {}): Promise<Response> => {
    const url = String(input);
    const raw = init.body;
    const request: RecordedRequest = {
      url,
      path: url.startsWith(BASE_URL) ? url.slice(BASE_URL.length) : url,
      method: init.method ?? "GET",
      headers: { ...(init.headers as Record<string, string> | undefined) },
      body: typeof raw === "string" ? JSON.parse(raw) : (raw ?? undefined),
      init,
    };
    requests.push(request);
    return handler(request);
  };
  return {
    fetch: fetch as typeof globalThis.fetch,
    requests,
    paths: () => requests.map((request) => `${request.method} ${request.path}`),
  };
}

export function json(body: unknown, status = 200, headers: Record<string, string> = {}): Response {
  return new Response(JSON.stringify(body), {
    status,
    headers: { "Content-Type": "application/json", ...headers },
  });
}

/** A service error body as the contract describes it. */
export function errorBody(
  status: number,
  type: string,
  message: string,
  extra: Record<string, unknown> = {},
): Response {
  return json(
    {
      message,
      type,
      source: "INTERNAL",
      timestamp: "2026-01-02T03:04:05.000Z",
      correlationId: "corr-1",
      statusCode: status,
      ...extra,
    },
    status,
  );
}

function base64Url(text: string): string {
  return btoa(text).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

/** An unsigned JWT whose `exp` lies the given number of seconds after now. */
export function tokenExpiringIn(seconds: number, subject = "user"): string {
  const exp = Math.floor(Date.now() / 1000) + seconds;
  return `${base64Url('{"alg":"HS256"}')}.${base64Url(JSON.stringify({ sub: subject, exp }))}.sig`;
}

export interface Deferred<T> {
  promise: Promise<T>;
  resolve: (value: T) => void;
}

export function deferred<T>(): Deferred<T> {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((done) => {
    resolve = done;
  });
  return { promise, resolve };
}
