/**
 * `Worksheet`: a work order for one piece of equipment of one customer. The
 * creation body and the worksheet answers are checked; everything else is taken
 * as received.
 */
import { z } from "zod";
import { addressSchema } from "./address";
import { id, listEnvelope, receivedDate, uuid } from "./common";
import { customerSchema, optionalEmail } from "./customer";
import { equipmentTypeReference, mechSchema, receivedMechSchema } from "./mech";
import { mobileSchema } from "./mobile";
import { userReferenceSchema } from "./user";

const dateOrText = z.union([z.date(), z.string()]).nullish();

/** The customer inside a creation: absent `uuid` asks the service to create one. */
const worksheetCustomerSchema = customerSchema
  .pick({ uuid: true, fullname: true, taxId: true, type: true })
  .extend({
    email: optionalEmail,
    mobile: mobileSchema,
    address: addressSchema.omit({ createdAt: true, updatedAt: true }),
  });

const worksheetMechSchema = mechSchema
  .omit({ type: true, customer: true, displayName: true, lastServiceAt: true, createdAt: true })
  .extend({
    // Only the equipment type's `id` travels.
    type: equipmentTypeReference.transform(({ id }) => ({ id })),
    serialNumber: z
      .string()
      .nullable()
      .transform((serial) =>
        serial === null || serial.trim() === "" ? null : serial.toUpperCase(),
      ),
  });

export const worksheetCreateSchema = z.object({
  statusId: id,
  customer: worksheetCustomerSchema,
  technician: z.object({ uuid: z.string() }).optional(),
  mech: worksheetMechSchema,
  dueAt: dateOrText,
  poNumber: z.string().nullable(),
});

export type WorksheetCreate = z.input<typeof worksheetCreateSchema>;

export const worksheetCreatedSchema = z.looseObject({
  uuid,
  worksheetId: id,
  statusId: id,
  order: z.number().int(),
  poNumber: z.string().nullable(),
  createdAt: receivedDate,
  updatedAt: receivedDate,
  dueAt: receivedDate.nullable(),
  archivedAt: receivedDate.nullish(),
});

/** A worksheet as GET "/worksheets/{uuid}" answers it; the customer sits inside `mech`. */
export const worksheetSchema = z.looseObject({
  id,
  accountId: id,
  mechId: id.nullable(),
  userId: id.nullable(),
  uuid,
  worksheetId: id,
  statusId: id,
  order: z.number().int(),
  poNumber: z.string().nullable(),
  dueAt: receivedDate.nullable(),
  archivedAt: receivedDate.nullish(),
  technician: userReferenceSchema.nullish(),
  mech: receivedMechSchema,
  insights: z.object({ DONE: z.number().int(), total: z.number().int() }).optional(),
  createdAt: receivedDate,
  updatedAt: receivedDate,
});

export type WorksheetReceived = z.output<typeof worksheetSchema>;

/** A row of GET "/worksheets": the worksheet with its lines' titles and texts. */
export const worksheetListSchema = listEnvelope(
  worksheetSchema.extend({
    entries: z
      .array(z.object({ name: z.string().nullable(), content: z.string().nullable() }))
      .optional(),
  }),
);
