/**
 * Where the page's unexpected failures end up: uncaught errors, unhandled
 * rejections, and network calls that failed outright. The offline caching worker
 * of the web deployment decides here whether stale caches must be cleared; until
 * that worker exists there is nothing to recover, so failures pass untouched.
 */
export function recoverFromFailure(_failure: unknown): void {}

/**
 * Registers the offline caching worker of the web deployment. The worker is not
 * part of this build yet; the desktop shell never uses one.
 */
export function registerOfflineWorker(): void {}
