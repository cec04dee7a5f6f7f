import { describe, expect, it } from "vitest";
import { phone, postcode, uppercase } from "./formatters";

describe("phone formatter", () => {
  it.each([
    ["", ""],
    ["51", "51"],
    ["514", "514"],
    ["5145", "514 5"],
    ["514555", "514 555"],
    ["5145551", "514 555-1"],
    ["(514) 555-1234", "514 555-1234"],
    ["1 514 555 1234", "+1 514 555-1234"],
    // Longer numbers keep every digit: cutting them would lose data on save.
    ["+590690123456", "+590690123456"],
    ["+1 (514) 555-1234 ext 99", "+1 (514) 555-1234 ext 99"],
    [null, null],
    [undefined, undefined],
  ])("%j → %j", (input, expected) => {
    expect(phone(input)).toBe(expected);
  });
});

describe("postcode formatter", () => {
  it.each([
    ["Canadian, lower case without blank", "h2x1y4", "H2X 1Y4"],
    ["Canadian, already formatted", "H2X 1Y4", "H2X 1Y4"],
    ["Canadian letters only from the Canadian set", "d2x1y4", "D2X1Y4"],
    ["nine digits", "123456789", "12345-6789"],
    ["nine digits with hyphen", "12345-6789", "12345-6789"],
    ["five digits", "75001", "75001"],
    ["British with a blank", "sw1a 1aa", "SW1A1AA"],
    ["other length of digits", "1234", "1234"],
  ])("%s: %j → %j", (_, input, expected) => {
    expect(postcode(input)).toBe(expected);
  });
});

describe("upper-case formatter", () => {
  it("upper-cases text and leaves other values alone", () => {
    expect(uppercase("1hgcm82633a004352")).toBe("1HGCM82633A004352");
    expect(uppercase(null)).toBeNull();
    expect(uppercase(42)).toBe(42);
  });
});
