/**
 * Build settings of the web client. They are fixed when the application is built
 * (Vite `VITE_…` variables); the rest of the client reads them through these accessors.
 */

const DEFAULT_SERVICE_URL = "http://127.0.0.1:8470";
const DEFAULT_APP_VERSION = "0.46.0";
const DEFAULT_PRODUCT_URL = "https://boltwise.app";
const DEFAULT_SUPPORT_EMAIL = "support@boltwise.app";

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

/** The version as the user sees it: "0.46.0 (1a2b3c4)". */
export function displayVersion(): string {
  const revision = setting(import.meta.env.VITE_APP_REVISION);
  return revision ? `${appVersion()} (${revision})` : appVersion();
}

/** Where error reports go; null means reporting is off. */
export function errorReportingDsn(): string | null {
  return setting(import.meta.env.VITE_ERROR_REPORTING_DSN) ?? null;
}

/** Product analytics project key; null means analytics is off. */
export function analyticsKey(): string | null {
  return setting(import.meta.env.VITE_ANALYTICS_KEY) ?? null;
}

export function analyticsHost(): string {
  return setting(import.meta.env.VITE_ANALYTICS_HOST) ?? "https://us.i.posthog.com";
}

/** The product's public web site. */
export function productUrl(): string {
  return (setting(import.meta.env.VITE_PRODUCT_URL) ?? DEFAULT_PRODUCT_URL).replace(/\/+$/, "");
}

export function termsUrl(): string {
  return setting(import.meta.env.VITE_TERMS_URL) ?? `${productUrl()}/terms`;
}

export function privacyUrl(): string {
  return setting(import.meta.env.VITE_PRIVACY_URL) ?? `${productUrl()}/privacy`;
}

/** Where a desktop user fetches a new version when the shell cannot relaunch itself. */
export function downloadUrl(): string {
  return setting(import.meta.env.VITE_DOWNLOAD_URL) ?? `${productUrl()}/download`;
}

/** The address users write to for help. */
export function supportEmail(): string {
  return setting(import.meta.env.VITE_SUPPORT_EMAIL) ?? DEFAULT_SUPPORT_EMAIL;
}
