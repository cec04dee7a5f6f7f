/**
 * Validation codes of the service client's checks: every failed check is named
 * "ERR_{PATH}_{RULE}" so that its text can be looked up under "error.{code}".
 * A code written into the schema itself (`z.string().min(6, "ERR_PASSWORD_MIN")`)
 * wins, because zod prefers a schema's own message over the map passed to a parse.
 */
import type { z } from "zod";
import { BoltwiseError } from "./boltwise-error";

type RawIssue = z.core.$ZodRawIssue;

/** "customer.fullname" → "CUSTOMER_FULLNAME"; the empty path → "UNKNOWN". */
export function pathCode(path: readonly PropertyKey[] | undefined): string {
  if (!path || path.length === 0) return "UNKNOWN";
  return path
    .map((part) => String(part))
    .join("_")
    .toUpperCase();
}

const LINK_FORMATS: ReadonlySet<string> = new Set(["email", "uuid", "guid", "url"]);

function sizeKind(origin: unknown): "list" | "text" | "number" | "other" {
  switch (origin) {
    case "array":
    case "set":
      return "list";
    case "string":
      return "text";
    case "number":
    case "int":
    case "bigint":
      return "number";
    default:
      return "other";
  }
}

const MIN_SUFFIX = { list: "MIN_ITEMS", text: "MIN_LENGTH", number: "MIN_VALUE", other: "MIN" };
const MAX_SUFFIX = { list: "MAX_ITEMS", text: "MAX_LENGTH", number: "MAX_VALUE", other: "MAX" };

/** The code of one failed check. */
export function validationCode(issue: RawIssue): string {
  const path = pathCode(issue.path);
  const missing = issue.input === undefined || issue.input === null;
  switch (issue.code) {
    case "invalid_type":
      if (missing) return `ERR_${path}_REQUIRED`;
      return `ERR_${path}_INVALID_TYPE_${String(issue.expected).toUpperCase()}`;
    case "invalid_union":
      return missing ? `ERR_${path}_REQUIRED` : `ERR_${path}_INVALID`;
    case "too_small": {
      const kind = sizeKind(issue.origin);
      if (kind === "text" && Number(issue.minimum) === 1) return `ERR_${path}_REQUIRED`;
      if (kind === "text" && path === "PASSWORD") return "ERR_PASSWORD_MIN";
      return `ERR_${path}_${MIN_SUFFIX[kind]}`;
    }
    case "too_big":
      return `ERR_${path}_${MAX_SUFFIX[sizeKind(issue.origin)]}`;
    case "invalid_format":
      if (LINK_FORMATS.has(issue.format)) return `ERR_INVALID_${path}`;
      return path === "PASSWORD" ? "ERR_WEAK_PASSWORD" : `ERR_${path}_INVALID_STRING`;
    case "invalid_value":
      return `ERR_${path}_INVALID_ENUM`;
    case "not_multiple_of":
      return `ERR_${path}_NOT_MULTIPLE`;
    default:
      return `ERR_${path}_INVALID`;
  }
}

/** Error map for `safeParse(data, { error: validationCodeMap })`. */
export const validationCodeMap = (issue: RawIssue): string => validationCode(issue);

/**
 * Checks data against a schema the way the service client does: the parsed value,
 * or a VALIDATION `BoltwiseError` whose details carry one code per failed field.
 */
export function validateWithCodes<Schema extends z.ZodType>(
  schema: Schema,
  data: unknown,
): z.output<Schema> {
  const result = schema.safeParse(data, { error: validationCodeMap });
  if (!result.success) throw BoltwiseError.fromValidationIssues(result.error);
  return result.data;
}
