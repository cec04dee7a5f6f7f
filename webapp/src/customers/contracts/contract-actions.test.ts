import { get } from "svelte/store";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { errorBody, json } from "../../core/api/testing/fake-service";
import { notifications } from "../../core/notifications/notifications";
import type { Contract } from "./contract";
import { confirmAndDeleteContract, saveContract } from "./contract-actions";
import { newContractForm } from "./contract-form";
import { useStandInClient } from "../../core/api/testing/stand-in-client";

// The service stand-in: these tests check the dialog's decisions, not the service.
const service = useStandInClient({ language: "en" });

const CUSTOMER = "6f1c2a4e-8b3d-4c5e-9f7a-1b2c3d4e5f60";
const contract: Contract = {
  uuid: "0f8fad5b-d9cb-469f-a165-70867728950e",
  name: "Fleet",
  reference: null,
  startDate: "2026-01-01",
  endDate: null,
  isActive: true,
  laborRate: null,
  discountPercent: null,
  partsDiscountPercent: null,
  paymentTermDays: 30,
  creditLimit: null,
  autoRenew: false,
  renewalReminderDays: 30,
  notes: null,
};

const shown = () => get(notifications).map(({ type, message }) => ({ type, message }));

beforeEach(() => {
  service.respond = (request) => json({ ...contract, ...(request.body as object) });
});

describe("saving a contract", () => {
  it("stops at a blank name with only that error, before any request", async () => {
    const form = { ...newContractForm(), name: "  ", discountPercent: 500 };
    await expect(saveContract(form, null, CUSTOMER)).rejects.toMatchObject({
      type: "VALIDATION",
      details: [{ field: "name", message: "ERR_NAME_REQUIRED" }],
    });
    expect(service.requests).toEqual([]);
    expect(shown()).toEqual([]);
  });

  it("creates for the customer and notifies it", async () => {
    const saved = await saveContract({ ...newContractForm(), name: "Fleet" }, null, CUSTOMER);
    expect(saved.created).toBe(true);
    expect(service.paths()).toEqual(["POST /contracts"]);
    expect(shown()).toEqual([{ type: "success", message: "Created successfully!" }]);
  });

  it("updates an existing contract and notifies it", async () => {
    const saved = await saveContract(
      { ...newContractForm(), name: "Fleet 2", isActive: false },
      contract,
      CUSTOMER,
    );
    expect(saved).toMatchObject({ created: false, contract: { name: "Fleet 2", isActive: false } });
    expect(service.paths()).toEqual([`PUT /contracts/${contract.uuid}`]);
    expect(shown()).toEqual([{ type: "success", message: "Updated successfully!" }]);
  });

  it("passes a refusal on without claiming success", async () => {
    service.respond = () => errorBody(400, "VALIDATION", "ERR_END_DATE_BEFORE_START");
    await expect(
      saveContract({ ...newContractForm(), name: "Fleet" }, contract, CUSTOMER),
    ).rejects.toMatchObject({ message: "ERR_END_DATE_BEFORE_START" });
    expect(shown()).toEqual([]);
  });
});

describe("deleting a contract", () => {
  it("asks first and does nothing when declined", async () => {
    const confirm = vi.fn(() => false);
    await expect(confirmAndDeleteContract(contract, confirm)).resolves.toBe(false);
    expect(confirm).toHaveBeenCalledWith('Delete the contract "Fleet"?');
    expect(service.requests).toEqual([]);
  });

  it("deletes once confirmed and notifies it", async () => {
    service.respond = () => new Response(null, { status: 204 });
    await expect(confirmAndDeleteContract(contract, () => true)).resolves.toBe(true);
    expect(service.paths()).toEqual([`DELETE /contracts/${contract.uuid}`]);
    expect(shown()).toEqual([{ type: "success", message: "Deleted successfully!" }]);
  });

  it.each([
    ["the service's reason when it has a text", "ERR_NAME_REQUIRED", "Name is required."],
    ["the generic text otherwise", "Contract is locked", "Something went wrong. Please try again."],
  ])("notifies a failure with %s", async (_case, message, text) => {
    service.respond = () => errorBody(409, "CONFLICT", message);
    await expect(confirmAndDeleteContract(contract, () => true)).resolves.toBe(false);
    expect(shown()).toEqual([{ type: "error", message: text }]);
  });
});
