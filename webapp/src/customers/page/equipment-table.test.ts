import { describe, expect, it } from "vitest";
import { VehicleObj, type ReceivedMech } from "../../records/objects/vehicle-obj";
import { equipmentColumns, groupEquipment } from "./equipment-table";

const translate = (key: string) => `t(${key})`;

let next = 0;
function mech(
  type: ReceivedMech["type"],
  fieldValues: ReceivedMech["fieldValues"] = [],
): VehicleObj {
  next += 1;
  return new VehicleObj({
    uuid: `00000000-0000-4000-8000-${String(next).padStart(12, "0")}`,
    serialNumber: `VIN${next}`,
    modelYear: 2020,
    model: null,
    metric: null,
    type,
    fieldValues,
  });
}

const car = { id: 1, name: "Car" };
const trailer = { id: 2, name: "Trailer" };

describe("equipment columns", () => {
  it("has one column per field name, else purpose, first occurrence first", () => {
    const mechs = [
      mech(car, [
        { equipmentFieldId: 10, value: "ABC 123", purpose: "REGISTRATION", name: "Plate" },
        { equipmentFieldId: 11, value: 42000, purpose: "MILEAGE" },
      ]),
      mech(trailer, [
        { equipmentFieldId: 20, value: "TR 9", purpose: "REGISTRATION", name: "Plate" },
        { value: "oak", field: { id: 21, name: null, purpose: "GENERAL" } },
      ]),
    ];
    expect(equipmentColumns(mechs, translate)).toEqual([
      { key: "Plate", label: "Plate" },
      { key: "MILEAGE", label: "t(equipment.label.MILEAGE)" },
      { key: "GENERAL", label: "t(equipment.label.GENERAL)" },
    ]);
  });

  it("has none when no mech has custom fields", () => {
    expect(equipmentColumns([mech(car)], translate)).toEqual([]);
  });
});

describe("equipment groups", () => {
  it("groups by type name in order of appearance, with a group for mechs without type", () => {
    const mechs = [
      mech(car),
      mech(null as unknown as ReceivedMech["type"]),
      mech(trailer),
      mech(car),
      mech({ id: 3 }),
    ];
    const groups = groupEquipment(mechs, [], "No Type");
    expect(groups.map((group) => [group.typeName, group.rows.length])).toEqual([
      ["Car", 2],
      ["No Type", 2],
      ["Trailer", 1],
    ]);
  });

  it("fills each column from the mech's own value of that field, empty without one", () => {
    const mechs = [
      mech(car, [
        { equipmentFieldId: 10, value: "ABC 123", purpose: "REGISTRATION", name: "Plate" },
      ]),
      mech(trailer, [
        { equipmentFieldId: 20, value: "TR 9", purpose: "REGISTRATION", name: "Plate" },
        { equipmentFieldId: 21, value: 1200, purpose: "ENGINE_HOURS" },
      ]),
    ];
    const columns = equipmentColumns(mechs, translate);
    const cells = groupEquipment(mechs, columns, "No Type").map((group) => group.rows[0]?.cells);
    expect(cells).toEqual([
      ["ABC 123", ""],
      ["TR 9", "1200"],
    ]);
  });
});
