/**
 * `VehicleObj`: a vehicle or other piece of equipment (`Mech`) being edited.
 * Custom field values are held flat, whatever form the service sent them in.
 */
import { z } from "zod";
import { api } from "../../core/api/request";
import { validateWithCodes } from "../../core/errors/validation-codes";
import {
  fieldValueSchema,
  flatFieldValue,
  mechSchema,
  serialNumberOrNull,
  type FieldValue,
  type Mech,
  type NestedFieldValue,
} from "../schemas/mech";
import type { Customer } from "../schemas/customer";
import { TrackedRecord } from "../tracked-record";
import { CustomerObj } from "./customer-obj";
import { requireUuid } from "./require-uuid";

/** A mech as received: field values in either form, the owner as a partial customer. */
export type ReceivedMech = Omit<Mech, "fieldValues" | "customer"> & {
  fieldValues?: (FieldValue | NestedFieldValue)[];
  customer?: Partial<Customer> | null;
};

type VehicleFields = Omit<Mech, "customer" | "displayName">;

export interface VehicleObj extends VehicleFields {
  get customer(): CustomerObj | undefined;
  set customer(customer: CustomerObj | Customer | undefined);
}

const vehicleBodySchema = mechSchema
  .pick({ serialNumber: true, modelYear: true, model: true, metric: true, type: true })
  .extend({ fieldValues: z.array(fieldValueSchema) });

const UUID_REQUIRED = "Equipment UUID is required";

export class VehicleObj extends TrackedRecord<Mech> {
  constructor(mech: ReceivedMech) {
    super({ ...mech, fieldValues: (mech.fieldValues ?? []).map(flatFieldValue) } as Mech);
    this.relate<Customer>("customer", (customer) => new CustomerObj(customer));
  }

  /** "<year> <make> <model>", or "<year> <type> - UNKNOWN" when neither make nor model is known. */
  get displayName(): string {
    const year = this.modelYear ?? "";
    const make = this.model?.make.name ?? "";
    const model = this.model?.name ?? "";
    if (make === "" && model === "") return `${year} ${this.type?.name || "UNKNOWN"} - UNKNOWN`;
    return `${year} ${make} ${model}`;
  }

  /** The label of lists that need only a short one. */
  get shortLabel(): string {
    if (!this.model) return "Unknown";
    return `${this.model.make.name} ${this.model.name} ${this.modelYear ?? ""} `;
  }

  private body() {
    const record = this.toJSON();
    return validateWithCodes(vehicleBodySchema, {
      ...record,
      serialNumber: serialNumberOrNull(record.serialNumber),
    });
  }

  /** POST "/mechs" for the owner given by `customerUuid` or the related customer. */
  async create(): Promise<Mech> {
    const customerUuid = requireUuid(
      this.customerUuid ?? this.customer?.uuid,
      "Customer UUID is required",
    );
    const { data } = await api.post<Mech>("/mechs", { mech: { customerUuid, ...this.body() } });
    if (data.uuid) this.uuid = data.uuid;
    this.updateInitialState();
    return data;
  }

  async update(): Promise<Mech> {
    const uuid = requireUuid(this.uuid, UUID_REQUIRED);
    const { data } = await api.put<Mech>(`/mechs/${encodeURIComponent(uuid)}`, {
      mech: this.body(),
    });
    this.updateInitialState();
    return data;
  }

  async delete(): Promise<void> {
    await api.delete(`/mechs/${encodeURIComponent(requireUuid(this.uuid, UUID_REQUIRED))}`);
  }
}
