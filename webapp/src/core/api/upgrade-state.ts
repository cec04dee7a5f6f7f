/**
 * Raised when the service answers 426: this client is too old. Never cleared while
 * the page lives; only a reload or a relaunch starts afresh.
 */
import { writable, type Readable } from "svelte/store";

const required = writable(false);
const minVersion = writable("");

export const upgradeRequired: Readable<boolean> = { subscribe: required.subscribe };
export const upgradeMinVersion: Readable<string> = { subscribe: minVersion.subscribe };

export function requireUpgrade(version: string): void {
  required.set(true);
  minVersion.set(version);
}
