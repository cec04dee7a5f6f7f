import { describe, expect, it } from "vitest";
import type { z } from "zod";
import { BoltwiseError } from "../../core/errors/boltwise-error";
import { validateWithCodes } from "../../core/errors/validation-codes";
import { emptyAddress } from "./address";
import { customerCreateSchema } from "./customer";
import { entryDraftSchema } from "./entry";
import { equipmentTypeCreateSchema } from "./equipment";
import { metricSchema } from "./mech";
import { normaliseEmail, passwordSchema, userSchema, usernameSchema } from "./user";
import { worksheetCreateSchema, worksheetSchema } from "./worksheet";

/** The {field, message} details of a failed check, or [] when it passes. */
function failures(schema: z.ZodType, data: unknown): { field: string; message: string }[] {
  try {
    validateWithCodes(schema, data);
    return [];
  } catch (error) {
    expect(error).toBeInstanceOf(BoltwiseError);
    return (error as BoltwiseError).details as { field: string; message: string }[];
  }
}

function worksheetDraft(mobile: string) {
  return {
    statusId: 1,
    customer: { fullname: "Léa Tremblay", email: null, mobile, address: emptyAddress() },
    mech: {
      serialNumber: "1hgcm82633a004352",
      modelYear: 2019,
      model: null,
      metric: null,
      fieldValues: [],
      type: { id: 3, name: "Generator", fields: [{ id: 1, name: "Hours" }] },
    },
    poNumber: null,
  };
}

describe("mobile rule inside a worksheet creation", () => {
  it.each([
    ["ten digits with brackets, a blank and a hyphen", "(514) 555-1234", "5145551234"],
    ["leading plus and country code 1", "+1 514 555 1234", "15145551234"],
    ["already bare", "5145551234", "5145551234"],
  ])("%s is sent as digits alone", (_, typed, sent) => {
    const body = validateWithCodes(worksheetCreateSchema, worksheetDraft(typed));
    expect(body.customer.mobile).toBe(sent);
  });

  it.each([
    ["six digits", "555-123", "ERR_MOBILE_INVALID_FORMAT"],
    ["sixteen digits", "1234567890123456", "ERR_MOBILE_INVALID_FORMAT"],
    ["letters", "514-CALL-NOW", "ERR_MOBILE_INVALID_FORMAT"],
    ["empty", "", "ERR_CUSTOMER_MOBILE_REQUIRED"],
  ])("%s fails", (_, typed, code) => {
    expect(failures(worksheetCreateSchema, worksheetDraft(typed))).toEqual([
      { field: "customer.mobile", message: code },
    ]);
  });

  it("sends only the equipment type's id and the serial number upper-cased", () => {
    const body = validateWithCodes(worksheetCreateSchema, worksheetDraft("5145551234"));
    expect(body.mech.type).toEqual({ id: 3 });
    expect(body.mech.serialNumber).toBe("1HGCM82633A004352");
  });

  it("sends an empty serial number as null", () => {
    const draft = worksheetDraft("5145551234");
    draft.mech.serialNumber = "  ";
    expect(validateWithCodes(worksheetCreateSchema, draft).mech.serialNumber).toBeNull();
  });

  it("the customer screens' own body keeps the mobile as typed", () => {
    const body = validateWithCodes(customerCreateSchema, {
      fullname: "Léa",
      email: null,
      mobile: "(514) 555-1234",
      taxId: "",
      address: { ...emptyAddress(), id: 4 },
    });
    expect(body.mobile).toBe("(514) 555-1234");
    expect(body.address).not.toHaveProperty("id");
  });
});

describe("explicit codes of the record schemas", () => {
  it.each<[string, z.ZodType, unknown, string, string]>([
    ["username too short", usernameSchema, " ab ", "", "ERR_USERNAME_LENGTH"],
    ["username too long", usernameSchema, "a".repeat(29), "", "ERR_USERNAME_LENGTH"],
    ["username with a dot", usernameSchema, "jean.roy", "", "ERR_USERNAME_INVALID_CHARS"],
    [
      "username starting with a digit",
      usernameSchema,
      "1jean",
      "",
      "ERR_USERNAME_START_WITH_NUMBER",
    ],
    ["password too short", passwordSchema, "a1!", "", "ERR_PASSWORD_MIN"],
    ["password without symbol", passwordSchema, "abcdef1", "", "ERR_PASSWORD_SPECIAL_CHAR"],
    ["password without digit", passwordSchema, "abcdef!", "", "ERR_PASSWORD_NUMBER"],
    [
      "equipment type without name",
      equipmentTypeCreateSchema,
      { name: " ", fields: [{ purpose: "MILEAGE", name: "" }] },
      "name",
      "ERR_NAME_REQUIRED",
    ],
    [
      "equipment type without fields",
      equipmentTypeCreateSchema,
      { name: "Boat", fields: [] },
      "fields",
      "ERR_FIELDS_MIN_ONE_REQUIRED",
    ],
    [
      "mileage over nine digits",
      metricSchema,
      { mileage_in: 1_000_000_000 },
      "mileage_in",
      "Mileage value is too large",
    ],
    [
      "entry without content or name",
      entryDraftSchema,
      { type: "UNCLASSIFIED", content: null, name: null },
      "content",
      "Either content or name must be provided",
    ],
    [
      "entry with an empty name",
      entryDraftSchema,
      { type: "SERVICE", content: "Oil", name: "" },
      "name",
      "ERR_NAME_REQUIRED",
    ],
    [
      "customer with a bad e-mail",
      customerCreateSchema,
      { fullname: "A", email: "a@", mobile: "1", address: emptyAddress() },
      "email",
      "ERR_INVALID_EMAIL",
    ],
    [
      "customer without mobile",
      customerCreateSchema,
      { fullname: "A", email: null, address: emptyAddress() },
      "mobile",
      "ERR_MOBILE_REQUIRED",
    ],
  ])("%s", (_, schema, data, field, code) => {
    expect(failures(schema, data)).toEqual([{ field, message: code }]);
  });

  it("accepts the valid forms", () => {
    expect(failures(usernameSchema, "jean_roy-2")).toEqual([]);
    expect(failures(passwordSchema, "secret1!")).toEqual([]);
    expect(failures(metricSchema, { mileage_in: 999_999_999, mileage_out: null })).toEqual([]);
    expect(failures(entryDraftSchema, { type: "SERVICE", name: "Brakes" })).toEqual([]);
  });
});

describe("user e-mail", () => {
  it.each([
    ["Jean.Roy@Example.com", "jean.roy@example.com"],
    ["Jean.Roy@GMAIL.com", "jeanroy@gmail.com"],
    ["j.r.oy@gmail.com.evil.test", "j.r.oy@gmail.com.evil.test"],
  ])("%s is kept as %s", (typed, kept) => {
    expect(normaliseEmail(typed, "gmail.com")).toBe(kept);
  });

  it("is normalised by the user schema", () => {
    const user = validateWithCodes(userSchema, {
      uuid: "u1",
      username: "jean",
      fullname: "Jean",
      email: "Jean@Example.com",
      permissionFlags: "EMPLOYEE",
      verified: true,
    });
    expect(user.email).toBe("jean@example.com");
  });
});

describe("received worksheet", () => {
  it("accepts nested field values and turns dates into date values", () => {
    const worksheet = validateWithCodes(worksheetSchema, {
      id: 1,
      accountId: 1,
      mechId: 2,
      userId: null,
      uuid: "0b6f3f1e-4d4a-4c39-9a57-2b6f0f8f1a11",
      worksheetId: 1001,
      statusId: 4,
      order: 0,
      poNumber: null,
      dueAt: null,
      mech: {
        serialNumber: null,
        fieldValues: [
          { id: 9, value: 1200, field: { id: 5, name: "Hours", purpose: "ENGINE_HOURS" } },
        ],
        type: { id: 3, name: "Generator" },
        customer: { uuid: "5d1f6a9e-1b2c-4d3e-8f90-a1b2c3d4e5f6", fullname: "Léa" },
      },
      createdAt: "2025-02-03T10:00:00.000Z",
      updatedAt: "2025-02-03T10:00:00.000Z",
    });
    expect(worksheet.createdAt).toEqual(new Date("2025-02-03T10:00:00.000Z"));
  });

  it("refuses a worksheet without its number", () => {
    expect(failures(worksheetSchema, { id: 1 }).map(({ field }) => field)).toContain("worksheetId");
  });
});
