/**
 * Turns error reporting on when the build names a destination. The reporting
 * library is loaded only then, so builds without a destination never carry it.
 */
import { appVersion, errorReportingDsn } from "../config";
import { installErrorReporter } from "./error-report";

export async function startErrorReporting(): Promise<void> {
  // Tested on the raw build variable, which the bundler replaces by its value: a build
  // without a destination then drops the import below and never ships the library.
  if (!import.meta.env.VITE_ERROR_REPORTING_DSN) return;
  const dsn = errorReportingDsn();
  if (!dsn) return;
  try {
    const Sentry = await import("@sentry/browser");
    Sentry.init({ dsn, release: appVersion() });
    installErrorReporter({
      captureException: (error, hint) => void Sentry.captureException(error, hint),
    });
  } catch {
    // Reporting is a convenience: the application runs the same without it.
  }
}
