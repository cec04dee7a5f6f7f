import { get } from "svelte/store";
import { describe, expect, it } from "vitest";
import { emptyAddress } from "../../records/schemas/address";
import type { Customer } from "../../records/schemas/customer";
import {
  CUSTOMER_URL_MAPPINGS,
  chosenType,
  createCustomerPageLoader,
  customerRow,
  mobileDigits,
  withMobileDigits,
  withType,
} from "./customer-list";

const customer = (fields: Partial<Customer> = {}): Customer => ({
  uuid: "5d1f6a9e-1b2c-4d3e-8f90-a1b2c3d4e5f6",
  fullname: "Léa Tremblay",
  mobile: "4185551234",
  email: null,
  address: { ...emptyAddress(), name: "Transports Tremblay" },
  addresses: [{ ...emptyAddress(), name: "Transports Tremblay" }],
  ...fields,
});

describe("customerRow", () => {
  it.each([
    ["first address name", customer(), "Transports Tremblay"],
    ["no address at all", customer({ addresses: [], address: null as never }), "n/a"],
    ["an address without a name", customer({ addresses: [emptyAddress()] }), "n/a"],
  ])("company from %s", (_case, input, company) => {
    expect(customerRow(input).company).toBe(company);
  });

  it.each([
    ["BUSINESS", "BUSINESS"],
    ["INDIVIDUAL", "INDIVIDUAL"],
    [undefined, "INDIVIDUAL"],
  ] as const)("type %s shows as %s", (type, shown) => {
    expect(customerRow(customer(type ? { type } : {})).type).toBe(shown);
  });

  it("shows the mobile by the display rule", () => {
    expect(customerRow(customer({ mobile: "+33612345678" })).mobile).toBe("+33 6 12 34 56 78");
  });
});

describe("customer list filters", () => {
  const [mobile, type] = CUSTOMER_URL_MAPPINGS;

  it("reads the address bar's mobile as the digits the number ends with", () => {
    expect(mobile?.parse("55-1234", new URLSearchParams())).toEqual({
      field: "mobile",
      operator: "ENDS_WITH",
      value: "551234",
    });
  });

  it("reads the address bar's type as a list of known types", () => {
    expect(type?.parse("BUSINESS,OTHER", new URLSearchParams())).toEqual({
      field: "type",
      operator: "IS",
      value: ["BUSINESS"],
    });
  });

  it("sets and removes the mobile filter from what is typed", () => {
    const typed = withMobileDigits([], " 12-34 ");
    expect(typed).toEqual([{ field: "mobile", operator: "ENDS_WITH", value: "1234" }]);
    expect(mobileDigits(typed)).toBe("1234");
    expect(withMobileDigits(typed, "")).toEqual([]);
  });

  it("sets and removes the type filter, keeping the others", () => {
    const withMobile = withMobileDigits([], "1234");
    const business = withType(withMobile, "BUSINESS");
    expect(chosenType(business)).toBe("BUSINESS");
    expect(withType(business, "")).toEqual(withMobile);
    expect(chosenType([{ field: "type", operator: "IS", value: ["BUSINESS", "INDIVIDUAL"] }])).toBe(
      "",
    );
  });
});

describe("createCustomerPageLoader", () => {
  const envelope = (name: string, page = 1) => ({
    items: [customer({ fullname: name })],
    total: 31,
    page,
    totalPages: 2,
  });

  it("keeps the answer of the latest request when an older one arrives last", async () => {
    const loader = createCustomerPageLoader();
    let answerOld: (value: ReturnType<typeof envelope>) => void = () => {};
    const old = loader.load(() => new Promise((resolve) => (answerOld = resolve)));
    await loader.load(async () => envelope("Nouveau", 2));
    answerOld(envelope("Ancien", 1));
    await old;

    expect(get(loader)).toMatchObject({ page: 2, total: 31, totalPages: 2 });
    expect(get(loader)?.rows.map((row) => row.fullname)).toEqual(["Nouveau"]);
  });

  it("passes a failure on and keeps the rows shown", async () => {
    const loader = createCustomerPageLoader();
    await loader.load(async () => envelope("Léa"));
    await expect(loader.load(() => Promise.reject(new Error("offline")))).rejects.toThrow(
      "offline",
    );
    expect(get(loader)?.rows).toHaveLength(1);
  });
});
