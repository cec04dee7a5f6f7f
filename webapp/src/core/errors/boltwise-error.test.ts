import { describe, expect, it } from "vitest";
import { BoltwiseError, DEFAULT_STATUS_CODES } from "./boltwise-error";

describe("BoltwiseError", () => {
  it("takes the status code of its type unless one is given, and is an Error", () => {
    for (const [type, status] of Object.entries(DEFAULT_STATUS_CODES)) {
      const error = new BoltwiseError({ message: "m", type, source: "CLIENT" });
      expect(error.statusCode, type).toBe(status);
    }
    const error = new BoltwiseError({
      message: "m",
      type: "VALIDATION",
      source: "CLIENT",
      statusCode: 422,
    });
    expect(error.statusCode).toBe(422);
    expect(error).toBeInstanceOf(Error);
    expect(error.name).toBe("BoltwiseError");
    expect(Date.parse(error.timestamp)).not.toBeNaN();
  });

  it("copies a service error body", () => {
    const body = {
      message: "ERR_NO_ENTRIES",
      type: "BAD_REQUEST",
      source: "INTERNAL",
      details: { worksheetUuid: "w" },
      timestamp: "2026-01-02T03:04:05.000Z",
      correlationId: "c-9",
      statusCode: 400,
      code: undefined,
    };
    expect(BoltwiseError.fromApiError(body).toJSON()).toEqual({
      message: "ERR_NO_ENTRIES",
      type: "BAD_REQUEST",
      source: "INTERNAL",
      details: { worksheetUuid: "w" },
      timestamp: "2026-01-02T03:04:05.000Z",
      correlationId: "c-9",
      statusCode: 400,
    });
  });

  it.each([
    ["an unrelated object", { error: "nope" }, "Unknown error"],
    ["nothing", undefined, "Unknown error"],
    ["an Error", new Error("socket hang up"), "socket hang up"],
  ])("makes an INTERNAL error of %s", (_, body, message) => {
    const error = BoltwiseError.fromApiError(body);
    expect(error).toMatchObject({ message, type: "INTERNAL", source: "UNKNOWN", statusCode: 500 });
    expect(error.details).toEqual({ originalError: body });
    expect(error.correlationId).toBeUndefined();
  });

  it("lists one field and code per validation issue", () => {
    const issues = [
      { path: ["customer", "mobile"], message: "ERR_CUSTOMER_MOBILE_REQUIRED" },
      { path: [], message: "ERR_UNKNOWN_INVALID" },
    ];
    const error = BoltwiseError.fromValidationIssues({ issues });
    expect(error).toMatchObject({
      message: "Validation failed",
      type: "VALIDATION",
      source: "CLIENT",
      statusCode: 400,
      details: [
        { field: "customer.mobile", message: "ERR_CUSTOMER_MOBILE_REQUIRED" },
        { field: "", message: "ERR_UNKNOWN_INVALID" },
      ],
    });
    expect(error.issues).toBe(issues);
  });
});
