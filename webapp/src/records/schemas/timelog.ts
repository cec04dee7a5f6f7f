/** `Timelog`: time a member spent on a worksheet, on one of its lines or in general. */
import { z } from "zod";
import { id, receivedDate, uuid } from "./common";
import { userReferenceSchema } from "./user";

export const timelogSchema = z.object({
  id: id.optional(),
  userId: id.optional(),
  accountId: id.optional(),
  startTime: receivedDate.nullable(),
  endTime: receivedDate.nullable(),
  /** Hours, two decimals. */
  duration: z.number().nullish(),
  notes: z.string().nullish(),
  entryId: id.nullish(),
  workorderUuid: uuid.optional(),
  user: userReferenceSchema.optional(),
  worksheetId: id.nullish(),
  vehicle: z
    .object({
      year: z.union([z.number(), z.string()]).nullish(),
      make: z.string().nullish(),
      model: z.string().nullish(),
      license: z.string().nullish(),
    })
    .nullish(),
  customerName: z.string().nullish(),
  description: z.string().nullish(),
  createdAt: receivedDate.optional(),
  updatedAt: receivedDate.optional(),
});

export type Timelog = z.input<typeof timelogSchema>;
