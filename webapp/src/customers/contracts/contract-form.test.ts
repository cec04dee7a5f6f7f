import { describe, expect, it } from "vitest";
import type { Contract } from "./contract";
import {
  contractCreateBody,
  contractForm,
  contractUpdateBody,
  laborRateOverridesDiscount,
  newContractForm,
  type ContractForm,
} from "./contract-form";

const CUSTOMER = "6f1c2a4e-8b3d-4c5e-9f7a-1b2c3d4e5f60";

const filled = (changes: Partial<ContractForm> = {}): ContractForm => ({
  ...newContractForm(new Date(2026, 11, 15, 9)),
  name: "  Annual fleet  ",
  reference: "  REF-1  ",
  notes: "  Call first  ",
  ...changes,
});

describe("a new contract form", () => {
  it("starts today, active, without end, with the default terms", () => {
    expect(newContractForm(new Date(2026, 11, 15, 23, 30))).toMatchObject({
      startDate: "2026-12-15",
      endDate: "",
      isActive: true,
      autoRenew: false,
      renewalReminderDays: 30,
      paymentTermDays: 30,
      laborRate: null,
    });
  });
});

describe("contract request bodies", () => {
  it("trims the texts and sends empty ones as null on update", () => {
    expect(contractUpdateBody(filled())).toEqual({
      name: "Annual fleet",
      reference: "REF-1",
      startDate: "2026-12-15",
      endDate: null,
      isActive: true,
      laborRate: null,
      discountPercent: null,
      partsDiscountPercent: null,
      paymentTermDays: 30,
      creditLimit: null,
      autoRenew: false,
      renewalReminderDays: 30,
      notes: "Call first",
    });
    expect(contractUpdateBody(filled({ reference: "   ", notes: "" }))).toMatchObject({
      reference: null,
      notes: null,
    });
  });

  it("creates without isActive, with the customer, and leaves an empty reference out", () => {
    const body = contractCreateBody(filled({ reference: "  " }), CUSTOMER);
    expect(body).not.toHaveProperty("isActive");
    expect(body).not.toHaveProperty("reference");
    expect(body).toMatchObject({ customerUuid: CUSTOMER, name: "Annual fleet" });
    expect(contractCreateBody(filled(), CUSTOMER)).toMatchObject({ reference: "REF-1" });
  });

  it("falls back to 30 days for emptied term inputs", () => {
    const body = contractUpdateBody(
      filled({ paymentTermDays: null, renewalReminderDays: Number.NaN }),
    );
    expect(body).toMatchObject({ paymentTermDays: 30, renewalReminderDays: 30 });
  });

  it("keeps an explicit 0-day payment term", () => {
    expect(contractUpdateBody(filled({ paymentTermDays: 0 })).paymentTermDays).toBe(0);
  });

  it("still sends the labour discount when a labour rate overrides it", () => {
    const body = contractUpdateBody(filled({ laborRate: 95, discountPercent: 10 }));
    expect(body).toMatchObject({ laborRate: 95, discountPercent: 10 });
  });

  it("round-trips a contract through the form", () => {
    const contract: Contract = {
      uuid: "0f8fad5b-d9cb-469f-a165-70867728950e",
      name: "Fleet",
      reference: null,
      startDate: "2026-01-01",
      endDate: "2026-12-31",
      isActive: false,
      laborRate: 95.5,
      discountPercent: null,
      partsDiscountPercent: 5,
      paymentTermDays: 45,
      creditLimit: 5000,
      autoRenew: true,
      renewalReminderDays: 14,
      notes: null,
    };
    const { uuid: _uuid, ...fields } = contract;
    expect(contractUpdateBody(contractForm(contract))).toEqual(fields);
  });
});

describe("labour rate priority", () => {
  it.each([
    [null, false],
    [0, false],
    [Number.NaN, false],
    [0.01, true],
    [80, true],
  ])("a labour rate of %s overrides the discount: %s", (rate, expected) => {
    expect(laborRateOverridesDiscount(rate)).toBe(expected);
  });
});
