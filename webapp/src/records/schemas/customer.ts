/** `Customer`: the contact person, the company (the address `name`) and the main address. */
import { z } from "zod";
import { addressSchema } from "./address";
import { id, receivedDate, uuid } from "./common";

export const CUSTOMER_TYPES = ["INDIVIDUAL", "BUSINESS"] as const;

/** A valid address when given; null or absent when there is none. */
export const optionalEmail = z.email({ error: "ERR_INVALID_EMAIL" }).nullish();

export const customerSchema = z.object({
  id: id.optional(),
  accountId: id.optional(),
  uuid: uuid.optional(),
  fullname: z.string().min(1),
  email: optionalEmail,
  mobile: z.string().min(1),
  taxId: z.string().nullish(),
  type: z.enum(CUSTOMER_TYPES).optional(),
  address: addressSchema,
  addresses: z.array(addressSchema).optional(),
  createdAt: receivedDate.optional(),
  updatedAt: receivedDate.optional(),
});

export type Customer = z.input<typeof customerSchema>;

/** The body of POST "/customers": the address has no `id` yet. */
export const customerCreateSchema = customerSchema
  .pick({ fullname: true, email: true, mobile: true, taxId: true })
  .extend({ address: addressSchema.omit({ id: true, createdAt: true, updatedAt: true }) });

/** The body of PUT "/customers/{uuid}": the same plus `uuid`, the address with its `id`. */
export const customerUpdateSchema = customerSchema
  .pick({ fullname: true, email: true, mobile: true, taxId: true })
  .extend({
    uuid,
    address: addressSchema.omit({ createdAt: true, updatedAt: true }),
  });
