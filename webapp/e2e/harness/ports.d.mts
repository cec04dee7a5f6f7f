/** A port that is free right now on the loopback address. */
export function freePort(): Promise<number>;
