/**
 * The request wrapper every screen uses: `api.get(path)`, `api.post(path, body)`…
 * It counts the call for the loading indicator, shows the internal-error notice for
 * server faults, and passes every failure on to the screen that asked.
 */
import { isInternalErrorType } from "../errors/boltwise-error";
import { textField } from "../errors/error-fields";
import { showInternalErrorNotice } from "../errors/internal-error-notice";
import { translate } from "../i18n/i18n";
import { toast } from "../notifications/notifications";
import { cleanToken, hasZeroWidthCharacters } from "./clean-token";
import { getSDK } from "./client";
import type { HttpMethod, HttpResponse, RequestOptions } from "./http-client";
import { beginLoading, endLoading } from "./loading";
import type { BoltwiseSDK } from "./sdk";

export interface ApiRequestOptions extends RequestOptions {
  /** Show a notification for failures other than server faults. */
  showToast?: boolean;
  // Accepted for callers that pass them; checks are made by the services themselves.
  validateRequest?: boolean;
  validateResponse?: boolean;
  requestSchema?: unknown;
  responseSchema?: unknown;
}

/** Tokens pasted with invisible characters are cleaned once and written back. */
function cleanStoredToken(sdk: BoltwiseSDK): void {
  const { accessToken, refreshToken } = sdk.tokenManager;
  if (accessToken && hasZeroWidthCharacters(accessToken)) {
    sdk.setTokens({ accessToken: cleanToken(accessToken), refreshToken });
  }
}

function notifyFailure(error: unknown, showToast: boolean): void {
  if (isInternalErrorType(textField(error, "type"))) {
    showInternalErrorNotice({
      correlationId: textField(error, "correlationId"),
      timestamp: textField(error, "timestamp"),
    });
  } else if (showToast) {
    toast({
      type: "error",
      title: translate("error.title"),
      message: textField(error, "message") ?? translate("error.generic"),
    });
  }
}

async function call<T>(
  method: HttpMethod,
  path: string,
  body: unknown,
  options: ApiRequestOptions = {},
): Promise<HttpResponse<T>> {
  beginLoading();
  try {
    const sdk = await getSDK();
    cleanStoredToken(sdk);
    const { showToast = false, headers, handleErrors, signal } = options;
    try {
      return await sdk.request<T>(path, method, { headers, handleErrors, signal }, body);
    } catch (error) {
      notifyFailure(error, showToast);
      throw error;
    }
  } finally {
    endLoading();
  }
}

export const api = {
  get: <T = unknown>(path: string, body?: unknown, options?: ApiRequestOptions) =>
    call<T>("GET", path, body, options),
  post: <T = unknown>(path: string, body?: unknown, options?: ApiRequestOptions) =>
    call<T>("POST", path, body, options),
  put: <T = unknown>(path: string, body?: unknown, options?: ApiRequestOptions) =>
    call<T>("PUT", path, body, options),
  patch: <T = unknown>(path: string, body?: unknown, options?: ApiRequestOptions) =>
    call<T>("PATCH", path, body, options),
  delete: <T = unknown>(path: string, body?: unknown, options?: ApiRequestOptions) =>
    call<T>("DELETE", path, body, options),
};
