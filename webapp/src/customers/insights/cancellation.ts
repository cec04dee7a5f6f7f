/**
 * Loads that a newer load of the same kind replaces. Starting a load aborts the
 * one before it; the aborted one ends as a cancellation, which is not an error.
 */

export class SupersedingLoad {
  private controller: AbortController | undefined;

  /** The signal of a new load; the previous load of this kind is cancelled. */
  start(): AbortSignal {
    this.controller?.abort();
    this.controller = new AbortController();
    return this.controller.signal;
  }

  cancel(): void {
    this.controller?.abort();
    this.controller = undefined;
  }
}

/** Whether a failure is the abort of the given signal (or any abort, without one). */
export function isCancellation(error: unknown, signal?: AbortSignal): boolean {
  if (signal?.aborted) return true;
  return error instanceof Error && error.name === "AbortError";
}
