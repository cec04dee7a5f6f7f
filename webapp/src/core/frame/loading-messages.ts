/** The rotating lines of the loading screen ("app.loadingMessages.00" … "43"). */

export const LOADING_MESSAGE_COUNT = 44;
export const ROTATION_MS = 2500;
export const TOO_LONG_MS = 5000;
export const FADE_MS = 300;

export function loadingMessageKey(index: number): string {
  return `app.loadingMessages.${String(index).padStart(2, "0")}`;
}

export function randomMessage(random: () => number = Math.random): number {
  return Math.floor(random() * LOADING_MESSAGE_COUNT) % LOADING_MESSAGE_COUNT;
}

/** A random message other than the one shown. */
export function differentMessage(current: number, random: () => number = Math.random): number {
  const offset =
    1 + (Math.floor(random() * (LOADING_MESSAGE_COUNT - 1)) % (LOADING_MESSAGE_COUNT - 1));
  return (current + offset) % LOADING_MESSAGE_COUNT;
}
