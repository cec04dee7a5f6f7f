import { describe, expect, it } from "vitest";
import { emptyAddress } from "../../records/schemas/address";
import { addressLines } from "./contact-lines";

describe("contact card address", () => {
  it("lists the lines in order, the country by name, a dash for each empty one", () => {
    const address = {
      ...emptyAddress(),
      street_number: "12",
      address_line_1: "rue Principale",
      city: "Lyster",
      region: null,
      postcode: "  ",
      country: "CA",
    };
    expect(addressLines(address, "fr").map((line) => line.value)).toEqual([
      "12",
      "rue Principale",
      "Lyster",
      "—",
      "—",
      "Canada",
    ]);
    expect(addressLines({ ...address, country: "FR" }, "en")[5]?.value).toBe("France");
  });

  it("keeps a code the browser cannot name", () => {
    expect(addressLines({ ...emptyAddress(), country: "XX1" }, "en")[5]?.value).toBe("XX1");
  });
});
