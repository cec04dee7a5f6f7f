import { get } from "svelte/store";
import { afterEach, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { getSDK, initSDK } from "../../core/api/client";
import {
  errorBody,
  fakeService,
  json,
  tokenExpiringIn,
  type Handler,
} from "../../core/api/testing/fake-service";
import { setLanguage } from "../../core/i18n/i18n";
import { notifications, removeToast } from "../../core/notifications/notifications";
import { VehicleObj } from "../../records/objects/vehicle-obj";
import { deleteEquipment } from "./equipment-actions";

// The service stand-in: these tests check the notifications of a deletion.
let respond: Handler = () => json({});
const service = fakeService((request) => respond(request));

const UUID = "0f8fad5b-d9cb-469f-a165-70867728950e";
const truck = () =>
  new VehicleObj({
    uuid: UUID,
    serialNumber: null,
    modelYear: 2019,
    model: { id: 1, name: "F-150", make: { id: 2, name: "Ford" } },
    metric: null,
    type: { id: 1, name: "Truck" },
    fieldValues: [],
  });

const shown = () => get(notifications).map(({ type, message }) => ({ type, message }));

beforeAll(async () => {
  await setLanguage("en");
  await initSDK({ fetch: service.fetch, signOut: async () => {} });
});

beforeEach(async () => {
  service.requests.length = 0;
  (await getSDK()).setTokens({ accessToken: tokenExpiringIn(3600), refreshToken: "r" });
});

afterEach(() => {
  for (const { id } of get(notifications)) removeToast(id);
});

describe("deleting equipment", () => {
  it("deletes at once and names what was deleted", async () => {
    respond = () => new Response(null, { status: 204 });
    await expect(deleteEquipment(truck())).resolves.toBe(true);
    expect(service.paths()).toEqual([`DELETE /mechs/${UUID}`]);
    expect(shown()).toEqual([{ type: "success", message: "2019 Ford F-150 deleted" }]);
  });

  it.each([
    [
      "the service's reason when it has a text",
      "ERR_CANNOT_DELETE_VEHICLE_WITH_WORKSHEETS",
      "Cannot delete this equipment because it is linked to active work orders. Please archive or delete the associated work orders first.",
    ],
    ["the generic text otherwise", "Mech is busy", "Failed to delete"],
  ])("notifies a failure with %s", async (_case, message, text) => {
    respond = () => errorBody(409, "CONFLICT", message);
    await expect(deleteEquipment(truck())).resolves.toBe(false);
    expect(shown()).toEqual([{ type: "error", message: text }]);
  });
});
