/**
 * Build settings of the web client. They are fixed when the application is built
 * (Vite `VITE_…` variables); the rest of the client reads them through these accessors.
 */

const DEFAULT_SERVICE_URL = "http://127.0.0.1:8470";
const DEFAULT_APP_VERSION = "0.46.0";

function setting(value: string | undefined): string | undefined {
  const trimmed = value?.trim();
  return trimmed ? trimmed : undefined;
}

/** Base URL of the Remote service; request paths are appended to it. */
export function serviceBaseUrl(): string {
  return (setting(import.meta.env.VITE_SERVICE_URL) ?? DEFAULT_SERVICE_URL).replace(/\/+$/, "");
}

export function appVersion(): string {
  return setting(import.meta.env.VITE_APP_VERSION) ?? DEFAULT_APP_VERSION;
}

/** Where error reports go; null means reporting is off. */
export function errorReportingDsn(): string | null {
  return setting(import.meta.env.VITE_ERROR_REPORTING_DSN) ?? null;
}
