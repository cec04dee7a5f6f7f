/**
 * Reading and writing JSON in local storage. What cannot be read (storage
 * refused, text that is not JSON or not of the expected shape) reads as absent,
 * so that a damaged entry never stops a page from opening.
 */
import type { z } from "zod";

export function readStored<Schema extends z.ZodType>(
  key: string,
  schema: Schema,
): z.output<Schema> | undefined {
  try {
    const text = localStorage.getItem(key);
    if (text === null) return undefined;
    const parsed = schema.safeParse(JSON.parse(text));
    return parsed.success ? parsed.data : undefined;
  } catch {
    return undefined;
  }
}

/** False when the browser refused (storage full or disabled). */
export function writeStored(key: string, value: unknown): boolean {
  try {
    localStorage.setItem(key, JSON.stringify(value));
    return true;
  } catch {
    return false;
  }
}
