import { describe, expect, it } from "vitest";
import { errorBody, json } from "../../core/api/testing/fake-service";
import { emptyAddress } from "../../records/schemas/address";
import { customerTitle, loadFailureMessage, loadPageCustomer } from "./customer-load";
import { useStandInClient } from "../../core/api/testing/stand-in-client";

// The service stand-in: these tests check how the page reads the answers.
const service = useStandInClient();

const UUID = "6f1c2a4e-8b3d-4c5e-9f7a-1b2c3d4e5f60";
const garage = { ...emptyAddress(), id: 7, name: "Garage Roy" };

describe("the customer page's customer", () => {
  it("reads the customer and its addresses together, the mobile written for editing", async () => {
    service.respond = (request) =>
      request.path.endsWith("/addresses")
        ? json([garage])
        : json({ uuid: UUID, fullname: "Jean Roy", mobile: "33612345678" });

    const { customer, address } = await loadPageCustomer(UUID);

    expect(service.paths().sort()).toEqual([
      `GET /customers/${UUID}`,
      `GET /customers/${UUID}/addresses`,
    ]);
    expect(customer.mobile).toBe("+33 6 12 34 56 78");
    expect(address).toEqual(garage);
    expect(customerTitle({ customer, address })).toBe("Garage Roy");
  });

  it("has no address when the customer has none", async () => {
    service.respond = (request) =>
      request.path.endsWith("/addresses")
        ? json([])
        : json({ uuid: UUID, fullname: "Jean Roy", mobile: "" });
    const loaded = await loadPageCustomer(UUID);
    expect(loaded.address).toBeNull();
    expect(customerTitle(loaded)).toBe("Jean Roy");
  });

  it("titles by the contact's name when the company name is blank", () => {
    const customer = { fullname: "Jean Roy", mobile: "", address: emptyAddress() };
    expect(customerTitle({ customer, address: { ...garage, name: "  " } })).toBe("Jean Roy");
  });

  it("fails with the service's message, or a generic one", async () => {
    service.respond = () => errorBody(404, "NOT_FOUND", "Customer not found");
    const failure = await loadPageCustomer(UUID).catch((error: unknown) => error);
    expect(loadFailureMessage(failure, "Failed to load customer")).toBe("Customer not found");
    expect(loadFailureMessage("boom", "Failed to load customer")).toBe("Failed to load customer");
  });

  it("refuses a missing uuid without a request", async () => {
    await expect(loadPageCustomer("")).rejects.toThrow("Customer UUID is required");
    expect(service.requests).toEqual([]);
  });
});
