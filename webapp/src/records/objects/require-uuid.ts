import { BoltwiseError } from "../../core/errors/boltwise-error";

/** Calls that address a record by its uuid fail at once, without a request, when it has none. */
export function requireUuid(uuid: string | undefined | null, message: string): string {
  if (!uuid) throw new BoltwiseError({ message, type: "BAD_REQUEST", source: "CLIENT" });
  return uuid;
}
