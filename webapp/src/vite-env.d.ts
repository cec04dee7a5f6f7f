/// <reference types="svelte" />
/// <reference types="vite/client" />

interface ImportMetaEnv {
  /** Origin of the Remote service, without a trailing slash. */
  readonly VITE_SERVICE_URL?: string;
  /** Client version sent with every request; the service refuses clients that are too old. */
  readonly VITE_APP_VERSION?: string;
  /** Destination of error reports; reports are dropped while it is empty. */
  readonly VITE_ERROR_REPORTING_DSN?: string;
}

interface ImportMeta {
  readonly env: ImportMetaEnv;
}
