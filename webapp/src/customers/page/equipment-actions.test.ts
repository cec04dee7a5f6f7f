import { get } from "svelte/store";
import { describe, expect, it } from "vitest";
import { errorBody } from "../../core/api/testing/fake-service";
import { notifications } from "../../core/notifications/notifications";
import { VehicleObj } from "../../records/objects/vehicle-obj";
import { deleteEquipment } from "./equipment-actions";
import { useStandInClient } from "../../core/api/testing/stand-in-client";

// The service stand-in: these tests check the notifications of a deletion.
const service = useStandInClient({ language: "en" });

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

describe("deleting equipment", () => {
  it("deletes at once and names what was deleted", async () => {
    service.respond = () => new Response(null, { status: 204 });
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
    service.respond = () => errorBody(409, "CONFLICT", message);
    await expect(deleteEquipment(truck())).resolves.toBe(false);
    expect(shown()).toEqual([{ type: "error", message: text }]);
  });
});
