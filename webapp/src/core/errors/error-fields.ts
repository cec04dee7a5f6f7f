/** Reading fields of a failure whose shape is not known (anything can be thrown). */

export function asRecord(value: unknown): Record<string, unknown> | undefined {
  return typeof value === "object" && value !== null
    ? (value as Record<string, unknown>)
    : undefined;
}

/** The field when it is a non-empty text. */
export function textField(value: unknown, name: string): string | undefined {
  const field = asRecord(value)?.[name];
  return typeof field === "string" && field !== "" ? field : undefined;
}
