/// <reference types="svelte" />
/// <reference types="vite/client" />

interface ImportMetaEnv {
  /** Origin of the Remote service, without a trailing slash. */
  readonly VITE_SERVICE_URL?: string;
  /** Client version sent with every request; the service refuses clients that are too old. */
  readonly VITE_APP_VERSION?: string;
  /** Short source revision of the build, shown beside the version (set by the build). */
  readonly VITE_APP_REVISION?: string;
  /** Destination of error reports; reports are dropped while it is empty. */
  readonly VITE_ERROR_REPORTING_DSN?: string;
  /** Product analytics project key and host; analytics is off without a key. */
  readonly VITE_ANALYTICS_KEY?: string;
  readonly VITE_ANALYTICS_HOST?: string;
  /** Public addresses of the product and its support. */
  readonly VITE_PRODUCT_URL?: string;
  readonly VITE_TERMS_URL?: string;
  readonly VITE_PRIVACY_URL?: string;
  readonly VITE_DOWNLOAD_URL?: string;
  readonly VITE_SUPPORT_EMAIL?: string;
}

interface ImportMeta {
  readonly env: ImportMetaEnv;
}

/** The address forms' extract of the world data set, made by the build (vite.config.ts). */
declare module "virtual:world-data" {
  const extract: import("./addresses/world-extract").WorldExtract;
  export default extract;
}
