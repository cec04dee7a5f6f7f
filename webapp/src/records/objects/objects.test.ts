/**
 * Record objects against a stand-in of the Remote service (the transport is
 * replaced; the request wrapper and the service client are the real ones).
 */
import { beforeEach, describe, expect, it } from "vitest";
import { json } from "../../core/api/testing/fake-service";
import { BoltwiseError } from "../../core/errors/boltwise-error";
import { emptyAddress } from "../schemas/address";
import { CustomerObj } from "./customer-obj";
import { EntryObj } from "./entry-obj";
import { VehicleObj } from "./vehicle-obj";
import { WorkorderObj } from "./workorder-obj";
import { useStandInClient } from "../../core/api/testing/stand-in-client";

const CUSTOMER_UUID = "5d1f6a9e-1b2c-4d3e-8f90-a1b2c3d4e5f6";
const WORKSHEET_UUID = "0b6f3f1e-4d4a-4c39-9a57-2b6f0f8f1a11";

const service = useStandInClient();

beforeEach(() => {
  service.respond = () => json({});
});

describe("CustomerObj", () => {
  it("creates with the email as null when never entered and the address without id", async () => {
    service.respond = () => json({ uuid: CUSTOMER_UUID, fullname: "Léa" }, 201);
    const customer = new CustomerObj();
    customer.fullname = "Léa";
    customer.mobile = "5145551234";
    customer.address.name = "Garage Léa";

    await customer.create();

    expect(service.paths()).toEqual(["POST /customers"]);
    expect(service.requests[0]?.body).toEqual({
      fullname: "Léa",
      email: null,
      mobile: "514 555-1234",
      taxId: "",
      address: { ...emptyAddress(), name: "Garage Léa" },
    });
    expect(customer.uuid).toBe(CUSTOMER_UUID);
    expect(customer.isModified).toBe(false);
  });

  it("updates with its uuid and the address id", async () => {
    service.respond = (request) => json(request.body);
    const customer = new CustomerObj({
      uuid: CUSTOMER_UUID,
      fullname: "Léa",
      email: "lea@example.com",
      mobile: "5145551234",
      address: { ...emptyAddress(), id: 7 },
      createdAt: "2025-01-01T00:00:00Z",
    } as never);
    customer.address.city = "Laval";

    await customer.update();

    expect(service.paths()).toEqual([`PUT /customers/${CUSTOMER_UUID}`]);
    expect(service.requests[0]?.body).toMatchObject({
      uuid: CUSTOMER_UUID,
      address: { id: 7, city: "Laval" },
    });
    expect(service.requests[0]?.body).not.toHaveProperty("createdAt");
    expect(customer.isModified).toBe(false);
  });

  it("refuses to send an invalid customer and keeps the changes", async () => {
    const customer = new CustomerObj();
    customer.fullname = "Léa";
    await expect(customer.create()).rejects.toMatchObject({
      type: "VALIDATION",
      details: [{ field: "mobile", message: "ERR_MOBILE_REQUIRED" }],
    });
    expect(service.requests).toHaveLength(0);
    expect(customer.isModified).toBe(true);
  });

  it("reads the customer and its addresses together", async () => {
    service.respond = (request) =>
      request.path.endsWith("/addresses")
        ? json([{ ...emptyAddress(), id: 2, name: "Garage Léa" }])
        : json({ uuid: CUSTOMER_UUID, fullname: "Léa", mobile: "5145551234", email: null });

    const customer = await CustomerObj.read(CUSTOMER_UUID);

    expect(service.paths().sort()).toEqual([
      `GET /customers/${CUSTOMER_UUID}`,
      `GET /customers/${CUSTOMER_UUID}/addresses`,
    ]);
    expect(customer.address.name).toBe("Garage Léa");
    expect(customer.addresses).toHaveLength(1);
    expect(customer.isModified).toBe(false);
  });

  it.each([
    ["update", (customer: CustomerObj) => customer.update()],
    ["delete", (customer: CustomerObj) => customer.delete()],
    ["read", () => CustomerObj.read("")],
  ])("%s without uuid fails at once without a request", async (_, call) => {
    const failure = call(new CustomerObj());
    await expect(failure).rejects.toBeInstanceOf(BoltwiseError);
    await expect(failure).rejects.toThrow("Customer UUID is required");
    expect(service.requests).toHaveLength(0);
  });
});

describe("VehicleObj", () => {
  const base = {
    serialNumber: null,
    modelYear: 2019,
    model: null,
    metric: null,
    fieldValues: [],
    type: { id: 3, name: "Generator" },
  };

  it.each([
    ["neither make nor model", base, "2019 Generator - UNKNOWN", "Unknown"],
    ["no type either", { ...base, type: { id: 3 } }, "2019 UNKNOWN - UNKNOWN", "Unknown"],
    [
      "make and model, no year",
      { ...base, modelYear: null, model: { id: 1, name: "Civic", make: { id: 2, name: "Honda" } } },
      " Honda Civic",
      "Honda Civic  ",
    ],
  ])("%s: named %j, labelled %j", (_, mech, name, label) => {
    const vehicle = new VehicleObj(mech);
    expect(vehicle.displayName).toBe(name);
    expect(vehicle.shortLabel).toBe(label);
  });

  it("holds field values flat, whichever form they came in", () => {
    const vehicle = new VehicleObj({
      ...base,
      fieldValues: [
        { id: 1, value: 1200, field: { id: 5, name: "Hours", purpose: "ENGINE_HOURS" } },
        { id: 2, value: "ABC", equipmentFieldId: 6, purpose: "REGISTRATION" },
      ],
    });
    expect(vehicle.fieldValues).toEqual([
      { id: 1, value: 1200, equipmentFieldId: 5, purpose: "ENGINE_HOURS", name: "Hours" },
      { id: 2, value: "ABC", equipmentFieldId: 6, purpose: "REGISTRATION" },
    ]);
    expect(vehicle.isModified).toBe(false);
  });

  it("creates for its owner, with an empty serial number as null", async () => {
    service.respond = () => json({ uuid: "9c1f6a9e-1b2c-4d3e-8f90-a1b2c3d4e5f6" }, 201);
    const vehicle = new VehicleObj({ ...base, serialNumber: "", customerUuid: CUSTOMER_UUID });
    await vehicle.create();
    expect(service.requests[0]?.body).toEqual({
      mech: { customerUuid: CUSTOMER_UUID, ...base, type: { id: 3, name: "Generator" } },
    });
  });

  it("refuses a mileage over nine digits", async () => {
    const vehicle = new VehicleObj({
      ...base,
      uuid: "9c1f6a9e-1b2c-4d3e-8f90-a1b2c3d4e5f6",
      metric: { mileage_in: 1_000_000_000 },
    });
    await expect(vehicle.update()).rejects.toMatchObject({
      details: [{ field: "metric.mileage_in", message: "Mileage value is too large" }],
    });
    expect(service.requests).toHaveLength(0);
  });
});

describe("WorkorderObj", () => {
  const created = {
    uuid: WORKSHEET_UUID,
    worksheetId: 1001,
    statusId: 4,
    order: 0,
    poNumber: null,
    createdAt: "2025-02-03T10:00:00.000Z",
    updatedAt: "2025-02-03T10:00:00.000Z",
    dueAt: null,
  };

  function draft(): WorkorderObj {
    return new WorkorderObj({
      statusId: 4,
      customer: {
        fullname: "Léa",
        email: null,
        mobile: "+1 (514) 555-1234",
        address: emptyAddress(),
      },
      mech: {
        serialNumber: "1hgcm82633a004352",
        modelYear: 2019,
        model: null,
        metric: null,
        fieldValues: [],
        type: { id: 3, name: "Generator" },
      },
      technician: { uuid: "u-1", fullname: "Marc" },
    });
  }

  it("sends the stripped mobile, the type id alone and the technician's uuid", async () => {
    service.respond = () => json(created, 201);
    const worksheet = draft();

    await worksheet.create();

    const body = service.requests[0]?.body as Record<string, Record<string, unknown>>;
    expect(body["customer"]?.["mobile"]).toBe("15145551234");
    expect(body["mech"]?.["type"]).toEqual({ id: 3 });
    expect(body["mech"]?.["serialNumber"]).toBe("1HGCM82633A004352");
    expect(body["technician"]).toEqual({ uuid: "u-1" });
    expect(body["poNumber"]).toBeNull();
    expect(worksheet.worksheetId).toBe(1001);
    expect(worksheet.isModified).toBe(false);
  });

  it("refuses an answer that is not a created worksheet", async () => {
    service.respond = () => json({ ok: true }, 201);
    await expect(draft().create()).rejects.toMatchObject({ type: "VALIDATION", source: "CLIENT" });
  });

  it("takes the customer of a received worksheet from its mech", () => {
    const worksheet = new WorkorderObj({
      ...created,
      mech: {
        serialNumber: null,
        modelYear: null,
        model: null,
        metric: null,
        type: { id: 3 },
        customer: { uuid: CUSTOMER_UUID, fullname: "Léa" },
      },
    });
    expect(worksheet.customer?.fullname).toBe("Léa");
    expect(worksheet.mech).toBeInstanceOf(VehicleObj);
    expect(worksheet.isModified).toBe(false);
    worksheet.mech!.modelYear = 2020;
    expect(worksheet.isModified).toBe(true);
  });

  it("updates with the type as {id, name} and without the type's fields", async () => {
    service.respond = (request) => json(request.body);
    const worksheet = new WorkorderObj({
      ...created,
      mech: {
        serialNumber: "",
        modelYear: null,
        model: null,
        metric: null,
        fieldValues: [],
        type: { id: 3, name: "Generator", fields: [{ id: 1 }] } as never,
      },
    });
    await worksheet.update();
    expect(service.requests[0]?.body).toMatchObject({
      mech: { serialNumber: null, type: { id: 3, name: "Generator" } },
    });
  });
});

describe("EntryObj", () => {
  it.each([
    ["a service line takes the id of its status", "SERVICE", 8],
    ["a part line carries none", "PRODUCT", null],
  ] as const)("%s", (_, type, statusId) => {
    const entry = new EntryObj({
      type,
      name: "Brakes",
      statusId: 3,
      status: { id: 8, name: "Done", group: "DONE", isDefault: false, order: 0 },
    });
    expect(entry.toJSON().statusId).toBe(statusId);
  });

  it("gives a price without types the standard selling defaults", () => {
    const entry = new EntryObj({ type: "SERVICE", name: "Oil", price: { valuePerUnit: 10 } });
    expect(entry.price).toMatchObject({ rateType: "STANDARD", priceType: "SELL" });
    expect(entry.isModified).toBe(false);
  });
});
