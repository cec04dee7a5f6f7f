/**
 * Runs an operation under an error policy: per kind of failure the caller chooses
 * to have it thrown, shown as a notification, or returned silently.
 */
import { toast } from "../notifications/notifications";
import { beginLoading, endLoading } from "../api/loading";
import { BoltwiseError, type ValidationIssue } from "./boltwise-error";
import { asRecord, textField } from "./error-fields";
import { errorMessage } from "./error-message";

export type ErrorStrategy = "throw" | "toast" | "silent";

export type ErrorKind =
  | "VALIDATION"
  | "NETWORK_ERROR"
  | "UNAUTHORIZED"
  | "FORBIDDEN"
  | "NOT_FOUND"
  | "INTERNAL"
  | "UNKNOWN";

export interface ErrorHandlingOptions {
  validationErrorStrategy: ErrorStrategy;
  networkErrorStrategy: ErrorStrategy;
  unauthorizedErrorStrategy: ErrorStrategy;
  forbiddenErrorStrategy: ErrorStrategy;
  notFoundErrorStrategy: ErrorStrategy;
  internalErrorStrategy: ErrorStrategy;
  unknownErrorStrategy: ErrorStrategy;
  showLoading: boolean;
  /** Never show a notification, whatever the strategies say. */
  silent: boolean;
}

export const DEFAULT_ERROR_HANDLING: Readonly<ErrorHandlingOptions> = {
  validationErrorStrategy: "throw",
  networkErrorStrategy: "toast",
  unauthorizedErrorStrategy: "toast",
  forbiddenErrorStrategy: "toast",
  notFoundErrorStrategy: "toast",
  internalErrorStrategy: "toast",
  unknownErrorStrategy: "toast",
  showLoading: true,
  silent: false,
};

export const ERROR_PRESETS = {
  FORM_SUBMISSION: {
    validationErrorStrategy: "throw",
    networkErrorStrategy: "toast",
    unknownErrorStrategy: "toast",
  },
  BACKGROUND_OPERATION: {
    validationErrorStrategy: "toast",
    networkErrorStrategy: "toast",
    unknownErrorStrategy: "toast",
  },
  SILENT_WITH_NETWORK: {
    validationErrorStrategy: "silent",
    networkErrorStrategy: "toast",
    unknownErrorStrategy: "silent",
  },
  CRITICAL_OPERATION: {
    validationErrorStrategy: "throw",
    networkErrorStrategy: "throw",
    unknownErrorStrategy: "throw",
  },
} as const satisfies Record<string, Partial<ErrorHandlingOptions>>;

export interface FailureResult {
  type: string;
  message: string;
  details: unknown;
  correlationId: string | undefined;
  timestamp: string;
  source: string;
}

export type RunResult<T> = { success: true; data: T } | { success: false; error: FailureResult };

type StrategyOption = Exclude<keyof ErrorHandlingOptions, "showLoading" | "silent">;

const STRATEGY_OF: Record<ErrorKind, StrategyOption> = {
  VALIDATION: "validationErrorStrategy",
  NETWORK_ERROR: "networkErrorStrategy",
  UNAUTHORIZED: "unauthorizedErrorStrategy",
  FORBIDDEN: "forbiddenErrorStrategy",
  NOT_FOUND: "notFoundErrorStrategy",
  INTERNAL: "internalErrorStrategy",
  UNKNOWN: "unknownErrorStrategy",
};

const OWN_STRATEGY_TYPES: ReadonlySet<string> = new Set(Object.keys(STRATEGY_OF));

function isRawValidationFailure(error: unknown): error is { issues?: unknown; path?: unknown } {
  const record = asRecord(error);
  return record !== undefined && (Array.isArray(record["issues"]) || "path" in record);
}

export function classifyError(error: unknown): ErrorKind {
  if (error instanceof BoltwiseError) {
    return OWN_STRATEGY_TYPES.has(error.type) ? (error.type as ErrorKind) : "UNKNOWN";
  }
  if (isRawValidationFailure(error)) return "VALIDATION";
  const message = textField(error, "message");
  if (message && /fetch|network|connection/i.test(message)) {
    return "NETWORK_ERROR";
  }
  return "UNKNOWN";
}

/** A raw schema failure reads like the client's own validation error. */
function normalised(error: unknown): unknown {
  if (error instanceof BoltwiseError || !isRawValidationFailure(error)) return error;
  const issues = Array.isArray(error.issues) ? (error.issues as ValidationIssue[]) : [];
  return issues.length > 0 ? BoltwiseError.fromValidationIssues(issues) : error;
}

function failureResult(error: unknown, kind: ErrorKind): FailureResult {
  const record = asRecord(error) ?? {};
  return {
    type: textField(error, "type") ?? kind,
    message: textField(error, "message") ?? "An error occurred",
    details: record["details"] ?? record["issues"],
    correlationId: textField(error, "correlationId"),
    timestamp: textField(error, "timestamp") ?? new Date().toISOString(),
    source: textField(error, "source") ?? "CLIENT",
  };
}

export async function runWithErrorHandling<T>(
  operation: () => Promise<T>,
  options: Partial<ErrorHandlingOptions> = {},
): Promise<RunResult<T>> {
  const policy: ErrorHandlingOptions = { ...DEFAULT_ERROR_HANDLING, ...options };
  if (policy.showLoading) beginLoading();
  try {
    return { success: true, data: await operation() };
  } catch (error) {
    const kind = classifyError(error);
    const strategy = policy[STRATEGY_OF[kind]];
    if (strategy === "throw") throw error;
    const shown = normalised(error);
    if (strategy !== "silent" && !policy.silent) {
      toast({ type: "error", message: errorMessage(shown) });
    }
    return { success: false, error: failureResult(shown, kind) };
  } finally {
    if (policy.showLoading) endLoading();
  }
}
