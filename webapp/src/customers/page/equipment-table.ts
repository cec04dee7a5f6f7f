/**
 * The equipment tab's tables: the customer's equipment grouped by type, and one
 * column per distinct custom field found on any of it.
 */
import type { EquipmentFieldPurpose } from "../../records/schemas/equipment";
import { purposeLabelKey } from "../../records/schemas/equipment";
import type { FieldValue } from "../../records/schemas/mech";
import type { VehicleObj } from "../../records/objects/vehicle-obj";

type Translate = (key: string) => string;

export interface EquipmentColumn {
  /** The field's name, else its purpose: fields of the same key share a column. */
  key: string;
  label: string;
}

export interface EquipmentRow {
  mech: VehicleObj;
  /** One text per custom-field column, "" where the mech has no such value. */
  cells: string[];
}

export interface EquipmentGroup {
  typeName: string;
  rows: EquipmentRow[];
}

function columnKey(value: FieldValue): string {
  return value.name || value.purpose;
}

function columnLabel(value: FieldValue, translate: Translate): string {
  if (value.name) return value.name;
  const purpose = value.purpose as EquipmentFieldPurpose | undefined;
  return purpose ? translate(purposeLabelKey(purpose)) : `Field ${value.equipmentFieldId}`;
}

/** Distinct custom fields over all the mechs, in the order they are first met. */
export function equipmentColumns(
  mechs: readonly VehicleObj[],
  translate: Translate,
): EquipmentColumn[] {
  const columns = new Map<string, EquipmentColumn>();
  for (const mech of mechs) {
    for (const value of mech.fieldValues) {
      const key = columnKey(value);
      if (!columns.has(key)) columns.set(key, { key, label: columnLabel(value, translate) });
    }
  }
  return [...columns.values()];
}

/**
 * A cell matches on the column's key, not on the field id of the column's first
 * occurrence: two types may each have their own "Plate" field, and both belong
 * under the one "Plate" column.
 */
function cell(mech: VehicleObj, column: EquipmentColumn): string {
  const value = mech.fieldValues.find((candidate) => columnKey(candidate) === column.key);
  return value === undefined ? "" : String(value.value);
}

/** One group per type name, in the order the types are first met. */
export function groupEquipment(
  mechs: readonly VehicleObj[],
  columns: readonly EquipmentColumn[],
  noTypeName: string,
): EquipmentGroup[] {
  const groups = new Map<string, EquipmentGroup>();
  for (const mech of mechs) {
    const typeName = mech.type?.name || noTypeName;
    let group = groups.get(typeName);
    if (!group) {
      group = { typeName, rows: [] };
      groups.set(typeName, group);
    }
    group.rows.push({ mech, cells: columns.map((column) => cell(mech, column)) });
  }
  return [...groups.values()];
}
