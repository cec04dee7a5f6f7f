/** Requests in flight, for the global loading indicator. */
import { derived, writable, type Readable } from "svelte/store";

const count = writable(0);

export const loadingCount: Readable<number> = { subscribe: count.subscribe };
export const isLoading: Readable<boolean> = derived(count, (value) => value > 0);

export function beginLoading(): void {
  count.update((value) => value + 1);
}

export function endLoading(): void {
  count.update((value) => Math.max(0, value - 1));
}

/** Counts the operation as in flight until it settles. */
export async function whileLoading<T>(operation: () => Promise<T>): Promise<T> {
  beginLoading();
  try {
    return await operation();
  } finally {
    endLoading();
  }
}
