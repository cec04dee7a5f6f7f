import { describe, expect, it } from "vitest";
import { emptyAddress } from "../../records/schemas/address";
import type { Customer } from "../../records/schemas/customer";
import {
  customerOptionLabel,
  customerOptions,
  newPickerCustomer,
  startingMode,
} from "./customer-picker";

const named = (fullname: string, company: string | null, uuid?: string): Customer => ({
  ...(uuid ? { uuid } : {}),
  fullname,
  mobile: "4185551234",
  address: { ...emptyAddress(), name: company },
  addresses: [{ ...emptyAddress(), name: company }],
});

describe("customerOptionLabel", () => {
  it.each([
    [
      "a company different from the name",
      named("Léa Roy", "Transports Roy"),
      "Transports Roy — Léa Roy",
    ],
    ["a first address name equal to the full name", named("Léa Roy", "Léa Roy"), "Léa Roy"],
    ["a blank company", named("Léa Roy", "  "), "Léa Roy"],
    ["no company", named("Léa Roy", null), "Léa Roy"],
    [
      "no address list: the main address",
      { ...named("Léa Roy", "Garage Roy"), addresses: [] } as Customer,
      "Garage Roy — Léa Roy",
    ],
    [
      "the first of several addresses",
      {
        ...named("Léa Roy", "Main"),
        addresses: [
          { ...emptyAddress(), name: "Premier" },
          { ...emptyAddress(), name: "Second" },
        ],
      },
      "Premier — Léa Roy",
    ],
  ])("%s", (_case, customer, label) => {
    expect(customerOptionLabel(customer)).toBe(label);
  });

  it("offers only customers that have a uuid", () => {
    expect(
      customerOptions([
        named("Léa Roy", null, "5d1f6a9e-1b2c-4d3e-8f90-a1b2c3d4e5f6"),
        named("X", null),
      ]),
    ).toEqual([{ value: "5d1f6a9e-1b2c-4d3e-8f90-a1b2c3d4e5f6", label: "Léa Roy" }]);
  });
});

describe("startingMode", () => {
  it.each([
    ["no customers, adding allowed: add", [], true, "add"],
    ["no customers, adding not allowed: select", [], false, "select"],
    ["customers to choose from: select", [named("Léa Roy", null)], true, "select"],
  ] as const)("%s", (_case, customers, allowAdd, mode) => {
    expect(startingMode(customers, allowAdd)).toBe(mode);
  });
});

describe("newPickerCustomer", () => {
  it("starts empty, without addresses, with an empty address and no e-mail", () => {
    const customer = newPickerCustomer().toJSON();
    expect(customer).toMatchObject({ fullname: "", mobile: "", email: null, addresses: [] });
    expect(customer.address).toEqual(emptyAddress());
  });
});
