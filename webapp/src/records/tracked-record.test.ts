import { describe, expect, it, vi } from "vitest";
import { get } from "svelte/store";
import { emptyAddress } from "./schemas/address";
import { CustomerObj } from "./objects/customer-obj";
import { AddressObj } from "./objects/address-obj";
import { trackRecord } from "./tracked-record";

function customer() {
  return new CustomerObj({
    uuid: "5d1f6a9e-1b2c-4d3e-8f90-a1b2c3d4e5f6",
    fullname: "Léa Tremblay",
    email: null,
    mobile: "5145551234",
    address: { ...emptyAddress(), id: 7, name: "Garage Léa", postcode: "h2x1y4" },
  });
}

describe("TrackedRecord", () => {
  it("reads and writes record fields through the object", () => {
    const record = trackRecord({ name: "Pump", tags: ["a"] });
    expect(record.name).toBe("Pump");
    record.name = "Compressor";
    expect(record.toJSON()).toEqual({ name: "Compressor", tags: ["a"] });
    expect(record.initialState).toEqual({ name: "Pump", tags: ["a"] });
  });

  it("keeps its own copies of the record it was given", () => {
    const plain = { name: "Pump", tags: ["a"] };
    const record = trackRecord(plain);
    plain.tags.push("b");
    expect(record.isModified).toBe(false);
    expect(record.tags).toEqual(["a"]);
  });

  it.each<
    [
      string,
      (record: ReturnType<typeof trackRecord<{ name: string; due: Date; tags: string[] }>>) => void,
      boolean,
    ]
  >([
    ["same text assigned back", (record) => (record.name = "Pump"), false],
    [
      "same instant as a new date",
      (record) => (record.due = new Date("2025-01-01T00:00:00Z")),
      false,
    ],
    ["equal list assigned back", (record) => (record.tags = ["a", "b"]), false],
    ["changed text", (record) => (record.name = "Valve"), true],
    ["list in another order", (record) => (record.tags = ["b", "a"]), true],
    ["new field", (record) => record.setField("extra" as "name", "x"), true],
  ])("%s → modified %s", (_, change, modified) => {
    const record = trackRecord({
      name: "Pump",
      due: new Date("2025-01-01T00:00:00Z"),
      tags: ["a", "b"],
    });
    change(record);
    expect(record.isModified).toBe(modified);
  });

  it("changing a field back to the initial value clears the flag", () => {
    const record = trackRecord({ name: "Pump" });
    record.name = "Valve";
    record.name = "Pump";
    expect(record.isModified).toBe(false);
  });

  it("after a save the current state is the new baseline; reset goes back to it", () => {
    const record = trackRecord({ name: "Pump" });
    record.name = "Valve";
    record.updateInitialState();
    expect(record.isModified).toBe(false);
    record.name = "Hose";
    record.reset();
    expect(record.name).toBe("Valve");
    expect(record.isModified).toBe(false);
  });

  it("notifies listeners and store subscribers on every change", () => {
    const record = trackRecord({ name: "Pump" });
    const listener = vi.fn();
    const stop = record.onChange(listener);
    const seen: string[] = [];
    const unsubscribe = record.subscribe((value) => seen.push(String(value.getField("name"))));
    record.name = "Valve";
    stop();
    record.name = "Hose";
    unsubscribe();
    expect(listener).toHaveBeenCalledTimes(1);
    expect(seen).toEqual(["Pump", "Valve", "Hose"]);
    expect(get(record).getField("name")).toBe("Hose");
  });
});

describe("related records", () => {
  it("holds the address as an AddressObj whose formatting is the baseline", () => {
    const record = customer();
    expect(record.address).toBeInstanceOf(AddressObj);
    expect(record.address.postcode).toBe("H2X 1Y4");
    expect(record.mobile).toBe("514 555-1234");
    expect(record.isModified).toBe(false);
  });

  it("a change of the address makes the customer modified and reaches its plain form", () => {
    const record = customer();
    const listener = vi.fn();
    record.onChange(listener);
    record.address.city = "Montréal";
    expect(record.isModified).toBe(true);
    expect(listener).toHaveBeenCalled();
    expect(record.toJSON().address).toMatchObject({ id: 7, city: "Montréal" });
    record.address.city = "";
    expect(record.isModified).toBe(false);
  });

  it("formats a field on every assignment", () => {
    const record = customer();
    record.mobile = "(438)5550000";
    record.address.postcode = "g1r 4p5";
    expect(record.toJSON()).toMatchObject({
      mobile: "438 555-0000",
      address: { postcode: "G1R 4P5" },
    });
  });

  it("another address put in place counts as a change, even though it is itself unchanged", () => {
    const record = customer();
    record.address = { ...emptyAddress(), name: "Other" };
    expect(record.address).toBeInstanceOf(AddressObj);
    expect(record.address.isModified).toBe(false);
    expect(record.isModified).toBe(true);
  });

  it("reset and save reach the related records", () => {
    const record = customer();
    const address = record.address;
    address.city = "Laval";
    record.reset();
    expect(record.address).toBe(address);
    expect(address.city).toBe("");
    expect(record.isModified).toBe(false);

    record.address.city = "Lévis";
    record.updateInitialState();
    expect(record.address.isModified).toBe(false);
    expect(record.isModified).toBe(false);
  });

  it("stops following an address that was replaced", () => {
    const record = customer();
    const old = record.address;
    record.address = new AddressObj({ ...emptyAddress(), name: "New" });
    old.city = "Gatineau";
    expect(record.toJSON().address.city).toBe("");
  });
});
