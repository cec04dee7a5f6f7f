import { describe, expect, it } from "vitest";
import { brandInitials } from "./brand-initials";

describe("brand initials", () => {
  it.each([
    ["Garage Tremblay et fils", "GT"],
    ["  atelier  ", "A"],
    ["", ""],
  ])("%j gives %j", (name, initials) => {
    expect(brandInitials(name)).toBe(initials);
  });
});
