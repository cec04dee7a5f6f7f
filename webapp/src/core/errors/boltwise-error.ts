/**
 * The one error type of the web client: service error bodies, the client's own
 * validation failures and its protocol failures all become a `BoltwiseError`.
 */

export const ERROR_TYPES = [
  "BAD_REQUEST",
  "VALIDATION",
  "UNAUTHORIZED",
  "FORBIDDEN",
  "NOT_FOUND",
  "CONFLICT",
  "RATE_LIMIT",
  "INTERNAL",
  "DATABASE",
  "API_ERROR",
  "NETWORK_ERROR",
  "UNDEFINED",
  "UPGRADE_REQUIRED",
] as const;

export type ErrorType = (typeof ERROR_TYPES)[number];

export type ErrorSource = "INTERNAL" | "CLIENT" | "NETWORK" | "UNKNOWN";

/** Authentication failure codes the service puts in `code`. */
export type AuthErrorCode =
  | "AUTH_TOKEN_EXPIRED"
  | "AUTH_USER_NOT_FOUND"
  | "AUTH_INVALID_TOKEN"
  | "AUTH_NO_TOKEN"
  | "AUTH_INVALID_CREDENTIALS"
  | "AUTH_SESSION_EXPIRED"
  | "AUTH_INSUFFICIENT_PERMISSIONS"
  | "AUTH_LOGOUT_FAILED";

export const DEFAULT_STATUS_CODES: Readonly<Record<ErrorType, number>> = {
  BAD_REQUEST: 400,
  VALIDATION: 400,
  UNAUTHORIZED: 401,
  FORBIDDEN: 403,
  NOT_FOUND: 404,
  CONFLICT: 409,
  RATE_LIMIT: 429,
  INTERNAL: 500,
  DATABASE: 500,
  API_ERROR: 500,
  NETWORK_ERROR: 503,
  UNDEFINED: 500,
  UPGRADE_REQUIRED: 426,
};

export function defaultStatusCode(type: string): number {
  return (DEFAULT_STATUS_CODES as Readonly<Record<string, number | undefined>>)[type] ?? 500;
}

/** Types whose details are internal: the user gets the sticky internal-error notice instead. */
export const INTERNAL_ERROR_TYPES: readonly string[] = [
  "INTERNAL",
  "UNDEFINED",
  "API_ERROR",
  "DATABASE_ERROR",
];

export function isInternalErrorType(type: string | undefined): boolean {
  return type !== undefined && INTERNAL_ERROR_TYPES.includes(type);
}

/** One failed field of a client validation. */
export interface FieldError {
  field: string;
  message: string;
}

/** A validation issue as the schema library reports it (only what we read of it). */
export interface ValidationIssue {
  path: readonly PropertyKey[];
  message: string;
  code?: string;
}

export interface BoltwiseErrorInit {
  message: string;
  /** The service may send types this client does not know yet; they are kept as they are. */
  type: ErrorType | (string & {});
  source: ErrorSource | (string & {});
  details?: unknown;
  timestamp?: string;
  correlationId?: string;
  statusCode?: number;
  code?: string;
  issues?: readonly ValidationIssue[];
}

export interface BoltwiseErrorJSON {
  message: string;
  type: string;
  source: string;
  details: unknown;
  timestamp: string;
  correlationId: string | undefined;
  statusCode: number;
}

/** The fields that make a plain object a service error body. */
export interface BoltwiseErrorLike {
  message: string;
  type: string;
  source: string;
  details?: unknown;
  timestamp?: string;
  correlationId?: string;
  statusCode?: number;
  code?: string;
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null;
}

function optionalString(value: unknown): string | undefined {
  return typeof value === "string" ? value : undefined;
}

export function isBoltwiseErrorLike(value: unknown): value is BoltwiseErrorLike {
  return (
    isRecord(value) &&
    typeof value["message"] === "string" &&
    typeof value["type"] === "string" &&
    typeof value["source"] === "string"
  );
}

export class BoltwiseError extends Error {
  override readonly name = "BoltwiseError";
  readonly type: string;
  readonly source: string;
  readonly details: unknown;
  readonly timestamp: string;
  readonly correlationId: string | undefined;
  readonly statusCode: number;
  /** Authentication failure code of the service, when it gave one. */
  readonly code: string | undefined;
  /** Raw issues; only on the client's own validation failures. */
  readonly issues: readonly ValidationIssue[] | undefined;

  constructor(init: BoltwiseErrorInit) {
    super(init.message);
    this.type = init.type;
    this.source = init.source;
    this.details = init.details;
    this.timestamp = init.timestamp ?? new Date().toISOString();
    this.correlationId = init.correlationId;
    this.statusCode = init.statusCode ?? defaultStatusCode(init.type);
    this.code = init.code;
    this.issues = init.issues;
  }

  /** A failed client-side check: one {field, message} per issue, the message being its code. */
  static fromValidationIssues(
    failure: { readonly issues: readonly ValidationIssue[] } | readonly ValidationIssue[],
  ): BoltwiseError {
    const issues = "issues" in failure ? failure.issues : failure;
    return new BoltwiseError({
      message: "Validation failed",
      type: "VALIDATION",
      source: "CLIENT",
      details: issues.map((issue): FieldError => ({
        field: issue.path.map(String).join("."),
        message: issue.message,
      })),
      issues,
    });
  }

  /** The error of a non-2xx answer, built from its body (whatever the body turned out to be). */
  static fromApiError(body: unknown): BoltwiseError {
    if (isBoltwiseErrorLike(body)) {
      return new BoltwiseError({
        message: body.message,
        type: body.type,
        source: body.source,
        details: body.details,
        timestamp: optionalString(body.timestamp),
        correlationId: optionalString(body.correlationId),
        statusCode: typeof body.statusCode === "number" ? body.statusCode : undefined,
        code: optionalString(body.code),
      });
    }
    return new BoltwiseError({
      message: body instanceof Error ? body.message : "Unknown error",
      type: "INTERNAL",
      source: "UNKNOWN",
      details: { originalError: body },
    });
  }

  toJSON(): BoltwiseErrorJSON {
    return {
      message: this.message,
      type: this.type,
      source: this.source,
      details: this.details,
      timestamp: this.timestamp,
      correlationId: this.correlationId,
      statusCode: this.statusCode,
    };
  }
}

export function isBoltwiseError(value: unknown): value is BoltwiseError {
  return value instanceof BoltwiseError;
}
