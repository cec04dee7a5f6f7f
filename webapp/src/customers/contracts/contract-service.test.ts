import { beforeEach, describe, expect, it } from "vitest";
import { errorBody, json } from "../../core/api/testing/fake-service";
import { BoltwiseError } from "../../core/errors/boltwise-error";
import { contractCreateBody, contractUpdateBody, newContractForm } from "./contract-form";
import { createContract, deleteContract, listContracts, updateContract } from "./contract-service";
import { useStandInClient } from "../../core/api/testing/stand-in-client";

// The service stand-in: these tests check what the client sends and refuses.
const service = useStandInClient();

const CUSTOMER = "6f1c2a4e-8b3d-4c5e-9f7a-1b2c3d4e5f60";
const CONTRACT = "0f8fad5b-d9cb-469f-a165-70867728950e";
const form = (changes = {}) => ({
  ...newContractForm(new Date(2026, 11, 15, 9)),
  name: "Fleet",
  ...changes,
});

beforeEach(() => {
  service.respond = () => json({});
});

async function refusal(action: () => Promise<unknown>): Promise<string[]> {
  try {
    await action();
  } catch (error) {
    expect(error).toBeInstanceOf(BoltwiseError);
    return ((error as BoltwiseError).details as { message: string }[]).map((d) => d.message);
  }
  throw new Error("expected a refusal");
}

describe("contract service", () => {
  it("lists a customer's contracts", async () => {
    service.respond = () =>
      json({ items: [{ uuid: CONTRACT }], total: 1, page: 1, limit: 50, totalPages: 1 });
    await expect(listContracts({ customerUuid: CUSTOMER })).resolves.toEqual([{ uuid: CONTRACT }]);
    await listContracts({ customerUuid: CUSTOMER, isActive: false });
    expect(service.paths()).toEqual([
      `GET /contracts?customerUuid=${CUSTOMER}`,
      `GET /contracts?customerUuid=${CUSTOMER}&isActive=false`,
    ]);
  });

  it("posts a new contract and puts an edited one", async () => {
    service.respond = (request) => json({ uuid: CONTRACT, ...(request.body as object) });
    await createContract(contractCreateBody(form(), CUSTOMER));
    await updateContract(CONTRACT, contractUpdateBody(form({ isActive: false })));
    await deleteContract(CONTRACT);

    expect(service.paths()).toEqual([
      "POST /contracts",
      `PUT /contracts/${CONTRACT}`,
      `DELETE /contracts/${CONTRACT}`,
    ]);
    expect(service.requests[0]?.body).toMatchObject({ customerUuid: CUSTOMER, name: "Fleet" });
    expect(service.requests[1]?.body).toMatchObject({ isActive: false });
  });

  it.each([
    ["a blank name", { name: "   " }, "ERR_NAME_REQUIRED"],
    ["a name over 255 characters", { name: "x".repeat(256) }, "ERR_NAME_TOO_LONG"],
    ["a reference over 100 characters", { reference: "r".repeat(101) }, "ERR_REFERENCE_TOO_LONG"],
    ["no start date", { startDate: "" }, "ERR_START_DATE_REQUIRED"],
    ["a malformed start date", { startDate: "15/12/2026" }, "ERR_START_DATE_INVALID"],
    ["an end before the start", { endDate: "2026-12-14" }, "ERR_END_DATE_BEFORE_START"],
    ["a labour rate of 0", { laborRate: 0 }, "ERR_LABOR_RATE_NOT_POSITIVE"],
    ["a discount over 100%", { discountPercent: 100.5 }, "ERR_DISCOUNT_PERCENT_OUT_OF_RANGE"],
    [
      "a negative parts discount",
      { partsDiscountPercent: -1 },
      "ERR_PARTS_DISCOUNT_PERCENT_OUT_OF_RANGE",
    ],
    ["payment terms over a year", { paymentTermDays: 366 }, "ERR_PAYMENT_TERM_DAYS_OUT_OF_RANGE"],
    ["a fractional payment term", { paymentTermDays: 1.5 }, "ERR_PAYMENT_TERM_DAYS_OUT_OF_RANGE"],
    ["a reminder of 0 days", { renewalReminderDays: 0 }, "ERR_RENEWAL_REMINDER_DAYS_OUT_OF_RANGE"],
    ["a credit limit of 0", { creditLimit: 0 }, "ERR_CREDIT_LIMIT_NOT_POSITIVE"],
    ["a credit limit over the largest amount", { creditLimit: 1e9 }, "ERR_CREDIT_LIMIT_TOO_LARGE"],
  ])("refuses %s before sending", async (_case, changes, code) => {
    const codes = await refusal(() => createContract(contractCreateBody(form(changes), CUSTOMER)));
    expect(codes).toEqual([code]);
    expect(service.requests).toEqual([]);
  });

  it("accepts the edges of the ranges", async () => {
    service.respond = (request) => json({ uuid: CONTRACT, ...(request.body as object) });
    const edges = {
      endDate: "2026-12-15",
      discountPercent: 0,
      partsDiscountPercent: 100,
      paymentTermDays: 365,
      renewalReminderDays: 1,
      laborRate: 0.01,
    };
    await updateContract(CONTRACT, contractUpdateBody(form(edges)));
    expect(service.requests[0]?.body).toMatchObject(edges);
  });

  it("passes the service's refusal on", async () => {
    service.respond = () => errorBody(404, "NOT_FOUND", "Customer not found");
    await expect(createContract(contractCreateBody(form(), CUSTOMER))).rejects.toMatchObject({
      type: "NOT_FOUND",
    });
  });

  it("refuses to address a contract without uuid", async () => {
    await expect(deleteContract("")).rejects.toThrow("Contract UUID is required");
    expect(service.requests).toEqual([]);
  });
});
