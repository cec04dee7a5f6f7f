import { describe, expect, it } from "vitest";
import { customerInitials } from "./initials";

describe("customer initials", () => {
  it.each([
    ["three words around an ampersand", "Garage Tremblay & Fils", "Jean Roy", "GTF"],
    ["accented capital and an apostrophe word", "Émile D'Amours", "Jean Roy", "ÉD"],
    ["lower-case words are upper-cased", "atelier côté sud", "", "ACS"],
    ["at most four", "A B C D E F", "", "ABCD"],
    ["digits and punctuation dropped", "4x4 Pièces-Auto inc.", "", "XPI"],
    ["the contact's name without a company", "", "Marie Lavoie", "ML"],
    ["the contact's name when the company is null", null, "Marie Lavoie", "ML"],
    ["a blank company name counts as none", "   ", "Marie Lavoie", "ML"],
    ["nothing left gives a question mark", "123 & 456", "", "?"],
    ["empty gives a question mark", "", "", "?"],
  ])("%s", (_case, company, fullname, expected) => {
    expect(customerInitials(company, fullname)).toBe(expected);
  });
});
