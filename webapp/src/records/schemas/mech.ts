/** `Mech`: a vehicle or any other piece of equipment of a customer. */
import { z } from "zod";
import { id, receivedDate, uuid } from "./common";
import { EQUIPMENT_FIELD_PURPOSES } from "./equipment";

export const MAX_MILEAGE = 999_999_999;

const mileage = z
  .number()
  .int()
  .max(MAX_MILEAGE, { error: "Mileage value is too large" })
  .nullable();

export const metricSchema = z.object({
  license: z.string().nullish(),
  unit: z.string().nullish(),
  mileage_in: mileage.optional(),
  mileage_out: mileage.optional(),
  engineHours: z.number().int().nullish(),
});

export const modelSchema = z.object({
  id,
  name: z.string(),
  make: z.object({ id, name: z.string() }),
});

/** A custom field's value in the flat form the client holds and sends. */
export const fieldValueSchema = z.object({
  id: id.optional(),
  equipmentFieldId: id,
  value: z.union([z.string(), z.number()]),
  purpose: z.enum(EQUIPMENT_FIELD_PURPOSES),
  name: z.string().optional(),
});

export type FieldValue = z.input<typeof fieldValueSchema>;

/** A custom field's value as the service returns it. */
export const nestedFieldValueSchema = z.object({
  id: id.optional(),
  value: z.union([z.string(), z.number()]),
  field: z.object({
    id,
    name: z.string().nullish(),
    purpose: z.enum(EQUIPMENT_FIELD_PURPOSES),
  }),
});

export type NestedFieldValue = z.input<typeof nestedFieldValueSchema>;

/** Either form, as a value may come from the service or from the client's own copy. */
export function flatFieldValue(value: FieldValue | NestedFieldValue): FieldValue {
  if (!("field" in value)) return value;
  const { field, ...rest } = value;
  return {
    ...rest,
    equipmentFieldId: field.id,
    purpose: field.purpose,
    ...(field.name ? { name: field.name } : {}),
  };
}

export const equipmentTypeReference = z.object({ id, name: z.string().optional() });

export const mechSchema = z.object({
  id: id.optional(),
  uuid: uuid.optional(),
  serialNumber: z.string().nullable(),
  modelYear: z.number().int().nullable(),
  model: modelSchema.nullable(),
  metric: metricSchema.nullable(),
  fieldValues: z.array(fieldValueSchema),
  type: equipmentTypeReference,
  customer: z.looseObject({ uuid: uuid.optional(), fullname: z.string().optional() }).optional(),
  customerUuid: uuid.optional(),
  displayName: z.string().optional(),
  lastServiceAt: receivedDate.nullish(),
  createdAt: receivedDate.optional(),
});

export type Mech = z.input<typeof mechSchema>;

/** An empty serial number travels as null. */
export function serialNumberOrNull(serialNumber: string | null | undefined): string | null {
  return serialNumber === undefined || serialNumber === null || serialNumber.trim() === ""
    ? null
    : serialNumber;
}

/** A mech as the service answers it, inside worksheets and customer lists. */
export const receivedMechSchema = mechSchema.loose().extend({
  serialNumber: z.string().nullish(),
  modelYear: z.number().int().nullish(),
  model: modelSchema.nullish(),
  metric: metricSchema.loose().nullish(),
  fieldValues: z.array(z.union([fieldValueSchema, nestedFieldValueSchema])).optional(),
  type: equipmentTypeReference.nullish(),
});
