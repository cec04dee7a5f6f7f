/**
 * Error reports for the error-reporting service. Nothing is sent until a reporter
 * is installed (which start-up does only when the build names a destination).
 */
import { BoltwiseError } from "./boltwise-error";

export interface ReportHint {
  extra?: Record<string, unknown>;
  tags?: Record<string, string>;
}

/** What an error-reporting service must offer; a thin adapter wraps the real one. */
export interface ErrorReporter {
  captureException(error: unknown, hint: ReportHint): void;
}

let reporter: ErrorReporter | null = null;

export function installErrorReporter(next: ErrorReporter | null): void {
  reporter = next;
}

function reportedError(error: unknown): unknown {
  if (error instanceof BoltwiseError) return error;
  const message =
    error instanceof Error ? error.message : error != null ? String(error) : "Unknown error";
  return {
    message: message || "Unknown error",
    type: "UNKNOWN",
    source: "CLIENT",
    timestamp: new Date().toISOString(),
    statusCode: 500,
  };
}

/** Sends a failure of a named operation ("useAuth.signIn", …) with the page's context. */
export function reportError(
  error: unknown,
  context: string,
  extra: Record<string, unknown> = {},
): void {
  if (!reporter) return;
  try {
    reporter.captureException(error, {
      extra: {
        error: reportedError(error),
        context,
        timestamp: new Date().toISOString(),
        url: window.location.href,
        userAgent: navigator.userAgent,
        ...extra,
      },
    });
  } catch {
    // A broken reporter must never turn a handled failure into a new one.
  }
}

/** The reporting service's own capture call, for start-up and offline-worker failures. */
export function captureWithTags(error: unknown, tags: Record<string, string>): void {
  if (!reporter) return;
  try {
    reporter.captureException(error, { tags });
  } catch {
    // See reportError.
  }
}
