import { describe, expect, it } from "vitest";
import { z } from "zod";
import { setLanguage, translate } from "../i18n/i18n";
import { BoltwiseError } from "./boltwise-error";
import { validateWithCodes } from "./validation-codes";

function codesOf(schema: z.ZodType, data: unknown): string[] {
  try {
    validateWithCodes(schema, data);
  } catch (error) {
    expect(error).toBeInstanceOf(BoltwiseError);
    return (error as BoltwiseError).issues?.map((issue) => issue.message) ?? [];
  }
  return [];
}

const customer = z.object({
  customer: z.object({ mobile: z.string().min(1), fullname: z.string() }),
});

describe("validation codes", () => {
  it.each<[string, z.ZodType, unknown, string[]]>([
    [
      "missing nested text",
      customer,
      { customer: { fullname: "A" } },
      ["ERR_CUSTOMER_MOBILE_REQUIRED"],
    ],
    [
      "empty text below a minimum of 1",
      customer,
      { customer: { mobile: "", fullname: "A" } },
      ["ERR_CUSTOMER_MOBILE_REQUIRED"],
    ],
    [
      "null for a required value",
      z.object({ name: z.string() }),
      { name: null },
      ["ERR_NAME_REQUIRED"],
    ],
    [
      "missing value of a union",
      z.object({ dueAt: z.union([z.string(), z.date()]) }),
      {},
      ["ERR_DUEAT_REQUIRED"],
    ],
    [
      "wrong type",
      z.object({ statusId: z.number() }),
      { statusId: "3" },
      ["ERR_STATUSID_INVALID_TYPE_NUMBER"],
    ],
    [
      "wrong type: array",
      z.object({ lines: z.array(z.string()) }),
      { lines: "x" },
      ["ERR_LINES_INVALID_TYPE_ARRAY"],
    ],
    [
      "wrong type: date",
      z.object({ dueAt: z.date() }),
      { dueAt: 5 },
      ["ERR_DUEAT_INVALID_TYPE_DATE"],
    ],
    [
      "too few items",
      z.object({ lines: z.array(z.string()).min(1) }),
      { lines: [] },
      ["ERR_LINES_MIN_ITEMS"],
    ],
    [
      "short password",
      z.object({ password: z.string().min(6) }),
      { password: "abc" },
      ["ERR_PASSWORD_MIN"],
    ],
    ["short text", z.object({ name: z.string().min(3) }), { name: "ab" }, ["ERR_NAME_MIN_LENGTH"]],
    [
      "small number",
      z.object({ quantity: z.number().min(1) }),
      { quantity: 0 },
      ["ERR_QUANTITY_MIN_VALUE"],
    ],
    [
      "early date",
      z.object({ day: z.date().min(new Date(2020, 0, 1)) }),
      { day: new Date(2019, 0, 1) },
      ["ERR_DAY_MIN"],
    ],
    [
      "too many items",
      z.object({ tags: z.array(z.string()).max(1) }),
      { tags: ["a", "b"] },
      ["ERR_TAGS_MAX_ITEMS"],
    ],
    ["long text", z.object({ name: z.string().max(3) }), { name: "abcd" }, ["ERR_NAME_MAX_LENGTH"]],
    ["big number", z.object({ rate: z.number().max(100) }), { rate: 101 }, ["ERR_RATE_MAX_VALUE"]],
    [
      "late date",
      z.object({ day: z.date().max(new Date(2020, 0, 1)) }),
      { day: new Date(2021, 0, 1) },
      ["ERR_DAY_MAX"],
    ],
    ["bad e-mail", z.object({ email: z.email() }), { email: "jean" }, ["ERR_INVALID_EMAIL"]],
    [
      "bad uuid",
      z.object({ supplierUuid: z.uuid() }),
      { supplierUuid: "x" },
      ["ERR_INVALID_SUPPLIERUUID"],
    ],
    ["bad URL", z.object({ site: z.url() }), { site: "nope" }, ["ERR_INVALID_SITE"]],
    [
      "pattern on a password",
      z.object({ password: z.string().regex(/[A-Z]/) }),
      { password: "abcdef" },
      ["ERR_WEAK_PASSWORD"],
    ],
    [
      "pattern elsewhere",
      z.object({ postcode: z.string().regex(/^\d{5}$/) }),
      { postcode: "x" },
      ["ERR_POSTCODE_INVALID_STRING"],
    ],
    [
      "outside an enumeration",
      z.object({ rateType: z.enum(["FLAT", "STANDARD"]) }),
      { rateType: "X" },
      ["ERR_RATETYPE_INVALID_ENUM"],
    ],
    [
      "not a multiple",
      z.object({ minutes: z.number().multipleOf(15) }),
      { minutes: 7 },
      ["ERR_MINUTES_NOT_MULTIPLE"],
    ],
    [
      "anything else",
      z.object({ a: z.string() }).strict(),
      { a: "x", b: 1 },
      ["ERR_UNKNOWN_INVALID"],
    ],
    ["a failed check on the whole value", z.string(), 5, ["ERR_UNKNOWN_INVALID_TYPE_STRING"]],
    [
      "list index in the path",
      z.object({ lines: z.array(z.object({ qty: z.number() })) }),
      { lines: [{ qty: "a" }] },
      ["ERR_LINES_0_QTY_INVALID_TYPE_NUMBER"],
    ],
    [
      "an explicit code wins",
      z.object({ name: z.string().max(3, "ERR_NAME_TOO_LONG") }),
      { name: "abcd" },
      ["ERR_NAME_TOO_LONG"],
    ],
    [
      "explicit codes of a refinement",
      z.object({ amount: z.number().refine((value) => value > 0, "ERR_AMOUNT_POSITIVE") }),
      { amount: -1 },
      ["ERR_AMOUNT_POSITIVE"],
    ],
  ])("%s", (_, schema, data, codes) => {
    expect(codesOf(schema, data)).toEqual(codes);
  });

  it("returns the parsed value when the data is valid", () => {
    expect(validateWithCodes(z.object({ n: z.coerce.number() }), { n: "4" })).toEqual({ n: 4 });
  });

  it("names a missing mobile number in words", async () => {
    await setLanguage("en");
    const [code] = codesOf(customer, { customer: { fullname: "A" } });
    expect(translate(`error.${code}`)).toBe("Customer mobile number is required.");
  });

  it("leaves zod's own English text on checks made without the code map", () => {
    const result = customer.safeParse({ customer: { fullname: "A" } });
    expect(result.error?.issues[0]?.message).toMatch(/^Invalid input/);
  });
});
