/** `EquipmentType` and its `EquipmentField`s: the kinds of equipment a shop keeps. */
import { z } from "zod";
import { id, receivedDate } from "./common";

export const EQUIPMENT_FIELD_PURPOSES = [
  "GENERAL",
  "MILEAGE",
  "ENGINE_HOURS",
  "RUNTIME",
  "REGISTRATION",
  "SERIAL_NUMBER",
  "MAKE_MODEL_YEAR",
] as const;

export type EquipmentFieldPurpose = (typeof EQUIPMENT_FIELD_PURPOSES)[number];

/** Translation key of a purpose's label, shown where a field has no name. */
export function purposeLabelKey(purpose: EquipmentFieldPurpose): string {
  return `equipment.label.${purpose}`;
}

export const equipmentFieldSchema = z.object({
  id,
  name: z.string(),
  required: z.boolean(),
  defaultValue: z.string().nullable(),
  purpose: z.enum(EQUIPMENT_FIELD_PURPOSES),
  equipmentTypeId: id,
  deletedAt: receivedDate.nullable(),
});

export type EquipmentField = z.input<typeof equipmentFieldSchema>;

export const equipmentTypeSchema = z.object({
  id,
  accountId: id.optional(),
  name: z.string(),
  fields: z.array(equipmentFieldSchema.omit({ equipmentTypeId: true })),
});

export type EquipmentType = z.input<typeof equipmentTypeSchema>;

/** The body of an equipment type's creation. */
export const equipmentTypeCreateSchema = z.object({
  name: z.string().trim().min(1, { error: "ERR_NAME_REQUIRED" }),
  fields: z
    .array(
      z.object({
        id: id.optional(),
        purpose: z.enum(EQUIPMENT_FIELD_PURPOSES),
        name: z.string(),
      }),
    )
    .min(1, { error: "ERR_FIELDS_MIN_ONE_REQUIRED" }),
});
