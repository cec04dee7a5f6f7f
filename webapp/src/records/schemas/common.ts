/** Building blocks shared by the record schemas. */
import { z } from "zod";

/** An instant received as ISO 8601 text, turned into a date value. */
export const receivedDate = z.coerce.date();

export const id = z.number().int();

/** RFC 4122 identifier. */
export const uuid = z.uuid();

/** The list envelope of paginated answers. */
export function listEnvelope<Item extends z.ZodType>(item: Item) {
  return z.object({
    items: z.array(item),
    total: z.number().int(),
    page: z.number().int(),
    limit: z.number().int().optional(),
    totalPages: z.number().int(),
  });
}
