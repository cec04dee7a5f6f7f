import { describe, expect, it } from "vitest";
import { dialPhone, displayPhone, loadedCustomerPhone } from "./phone-display";

describe("displayPhone", () => {
  it.each([
    ["French number with +33 and nine digits", "+33612345678", "+33 6 12 34 56 78"],
    ["French number typed with blanks", "+33 6 12 34 56 78", "+33 6 12 34 56 78"],
    ["French ten digits starting with 0", "06 12 34 56 78", "+33 6 12 34 56 78"],
    ["ten digits not starting with 0", "4185551234", "(418) 555-1234"],
    ["ten digits already decorated", "(418) 555-1234", "(418) 555-1234"],
    ["eleven digits starting with 1, no plus", "14185551234", "+1 (418) 555-1234"],
    ["+1 with eleven digits", "+1 418 555 1234", "+1 418-555-1234"],
    ["Guadeloupe", "+590690123456", "+590 690 12 34 56"],
    ["French Guiana", "+594694123456", "+594 694 12 34 56"],
    ["Martinique", "+596696123456", "+596 696 12 34 56"],
    ["United Kingdom", "+447911123456", "+44 79 1112 3456"],
    ["other international, long", "+2250701020304", "+225 070 102 030 4"],
    ["other international, short: code shrinks to keep six digits", "+49123456", "+49 123 456"],
    ["+ with fewer than eight digits is left as typed", "+1234567", "+1234567"],
    ["+1 with ten digits is an ordinary international number", "+1418555123", "+141 855 512 3"],
    ["+33 with ten digits is an ordinary international number", "+3361234567", "+336 123 456 7"],
    [
      "+590 with eleven digits is an ordinary international number",
      "+59069012345",
      "+590 690 123 45",
    ],
    ["nine digits are left as typed", "418-555-12", "418-555-12"],
    ["empty", "", ""],
  ])("%s: %s → %s", (_case, input, expected) => {
    expect(displayPhone(input)).toBe(expected);
  });

  it("gives an empty text for a missing number", () => {
    expect(displayPhone(null)).toBe("");
    expect(displayPhone(undefined)).toBe("");
  });
});

describe("dialPhone", () => {
  it.each([
    ["+33 6 12 34 56 78", "+33612345678"],
    ["(418) 555-1234 ext.", "4185551234"],
    ["", ""],
  ])("%s → %s", (input, expected) => {
    expect(dialPhone(input)).toBe(expected);
  });
});

describe("loadedCustomerPhone", () => {
  it.each([
    ["33 and nine digits", "33612345678", "+33 6 12 34 56 78"],
    ["33 and nine digits written with +", "+33 6 12 34 56 78", "+33 6 12 34 56 78"],
    ["up to three digits stay digits", "4-1-8", "418"],
    ["up to six digits", "418555", "(418) 555"],
    ["seven digits", "4185551", "(418) 555-1"],
    ["ten digits", "418.555.1234", "(418) 555-1234"],
    ["ten digits starting with 0 keep the local form", "0612345678", "(061) 234-5678"],
    ["eleven digits starting with 1", "1 418 555 1234", "+1 (418) 555-1234"],
    ["other eleven digits are left as they were", "44 7911 123456", "44 7911 123456"],
    ["longer numbers are left as they were", "+225 07 01 02 03 04", "+225 07 01 02 03 04"],
    ["empty", "", ""],
  ])("%s: %s → %s", (_case, input, expected) => {
    expect(loadedCustomerPhone(input)).toBe(expected);
  });
});
